// Annotation. The component does none itself: it finds the role.

#include "component/ctrl_entry.h"
#include "interaction/annotation/annotation.h"
#include "roles/sharer.h"
#include "roles/steps.h"
#include "roles/viewer.h"
#include "util/annotation_steps.h"

namespace {

SsErrorCode RefuseWithoutRole(const char* szName) {
    return SS_FAIL(SS_ERR_INVALIDSTATE, "=== CSsCtrl::" << szName << ". ret:" << SS_ERR_INVALIDSTATE);
}

}  // namespace

template <class Operation, class... Args>
SsErrorCode CSsCtrl::AnnotateShare(const char* szName, Operation operation, Args... args) {
    return Enter([&] {
        return m_pRole ? m_pRole.load()->AnnotateShare(operation, args...) : RefuseWithoutRole(szName);
    });
}

// Settings reach both roles, so that they survive a change of role. The viewer's result counts.
template <class Call>
SsErrorCode CSsCtrl::ToBothRoles(const char* szRefusal, Call call) {
    return Enter([&] {
        if (!m_pRole) return SS_FAIL(SS_ERR_INVALIDSTATE, szRefusal << SS_ERR_INVALIDSTATE);
        call(*m_pSharer);
        return call(*m_pViewer);
    });
}

// ---- Opening and closing

SsErrorCode CSsCtrl::SH_BeginAnno() {
    return ToRole("SH_BeginAnno", [this](CSsRole& role) {
        if (IsSharerCurrent()) SS_STEP(kSharerAnnoStart, 1, "user call start annotation API", RolesText());
        return role.BeginAnno();
    });
}

SsErrorCode CSsCtrl::SH_EndAnno() {
    return ToRole("SH_EndAnno", [this](CSsRole& role) {
        if (IsSharerCurrent()) SS_STEP(kSharerAnnoStop, 1, "user call stop annotation API", RolesText());
        return role.EndAnno(/*bSendSignal=*/true);
    });
}

SsErrorCode CSsCtrl::SH_UpdateAnnotBG() {
    return ToRole("SH_UpdateAnnotBG", &CSsRole::UpdateAnnotBG);
}

SsErrorCode CSsCtrl::SH_SetAnnoWndState(std::uint32_t bShow) {
    return Forward("SH_SetAnnoWndState", SS_ERR_INVALIDSTATE, m_pSharer, &CSsRoleSharer::SetAnnoWndState,
                   bShow);
}

SsErrorCode CSsCtrl::SetBgColor(std::uint32_t dwColor) {
    return ToRole("SetBgColor", &CSsRole::SetBgColor, dwColor);
}

// ---- What the conference reports

SsErrorCode CSsCtrl::HandleAnnoAdd(MC_Reg_Object* pObject, std::uint32_t dwAnnoID, CMufArchive* pArchive,
                                   std::uint8_t bLaser) {
    return Enter(
        [&] { return m_pRole ? m_pRole.load()->HandleAnnoAdd(pObject, dwAnnoID, pArchive, bLaser) : VC_OK; });
}

SsErrorCode CSsCtrl::HandleEditUpdate(const char* szEditName, const std::uint8_t* pData,
                                      std::uint32_t dwLen) {
    return Enter([&] {
        SS_STEP(kAnnoReceiveSteps, 5, "notify to Role", "pRole:" << m_pRole << ", Len:" << dwLen);
        return m_pRole ? m_pRole.load()->HandleAnnoUpdate(szEditName, pData, dwLen) : VC_OK;
    });
}

SsErrorCode CSsCtrl::HandleEditDelete(std::uint32_t dwAnnoID, std::uint8_t bLaser) {
    return Enter([&] { return m_pRole ? m_pRole.load()->HandleEditDelete(dwAnnoID, bLaser) : VC_OK; });
}

// ---- Settings

SsErrorCode CSsCtrl::SH_InitResources(const char* szFontFamily, std::uint32_t dwSelectionColor) {
    return ToBothRoles("=== CSsCtrl::SH_InitResources. ret:",
                       [&](CSsRole& role) { return role.InitResources(szFontFamily, dwSelectionColor); });
}

SsErrorCode CSsCtrl::SH_RegCustomerAnnot(const SsAnnoPicture* pPictures, std::uint32_t nCount) {
    return ToBothRoles("=== CSsCtrl::SH_RegCustomerAnnot. ret:", [&](CSsRole& role) {
        return role.Annotate(&CSsAnnotation::RegCustomerAnnot, pPictures, nCount);
    });
}

SsErrorCode CSsCtrl::SH_SetPen(std::uint32_t dwPenType, const SsAnnoPen* pPen, SsAnnoPen* pOldPen) {
    return ToBothRoles("=E== CSsCtrl::SH_SetPen. ret:", [&](CSsRole& role) {
        return role.Annotate(&CSsAnnotation::SetPen, dwPenType, pPen, pOldPen);
    });
}

SsErrorCode CSsCtrl::SH_SetBrush(const SsAnnoBrush* pBrush, SsAnnoBrush* pOldBrush) {
    return ToBothRoles("=E== CSsCtrl::SH_SetBrush. ret:", [&](CSsRole& role) {
        return role.Annotate(&CSsAnnotation::SetBrush, pBrush, pOldBrush);
    });
}

// ---- Creating a mark

SsErrorCode CSsCtrl::SH_CreateAnnotStart(std::uint32_t dwType, std::uint32_t dwSubType,
                                         const SsAnnoPoint* pPoint) {
    return Enter([&] {
        const SsAnnoPoint point = pPoint ? *pPoint : SsAnnoPoint{};
        for (const SsStepSequence& steps : {kAnnoCreateOutline, kAnnoCreateSteps}) {
            SS_STEP(steps, 1, "user call create annotation start",
                    "Type:" << dwType << ", SubType:" << dwSubType << ", x:" << point.x << ", y:" << point.y
                            << ", pRole:" << m_pRole);
        }
        const SsErrorCode ret =
            m_pRole ? m_pRole.load()->CreateAnnotStart(dwType, dwSubType, pPoint) : SS_ERR_INVALIDSTATE;
        SS_STEP(kAnnoCreateSteps, 4, "create annotation start end", "Ret:" << ret);
        return ret;
    });
}

SsErrorCode CSsCtrl::SH_CreateAnnotUpdate(SsAnnoPoint* pPoint) {
    return Enter([&] {
        SS_STEP(kAnnoCreateSteps, 5, "user call create annotation update",
                "pRole:" << m_pRole << ", pData:" << pPoint);
        const SsErrorCode ret = m_pRole ? m_pRole.load()->CreateAnnotUpdate(pPoint) : SS_ERR_INVALIDSTATE;
        SS_STEP(kAnnoCreateSteps, 8, "create annotation update end", "Ret:" << ret);
        return ret;
    });
}

SsErrorCode CSsCtrl::SH_CreateAnnotDone(std::uint8_t bCancel, std::uint32_t* pdwAnnoID) {
    return Enter([&] {
        SS_STEP(kAnnoCreateSteps, 9, "user call create annotation done",
                "pRole:" << m_pRole << ", Cancel:" << bCancel << ", pID:" << pdwAnnoID);
        const SsErrorCode ret =
            m_pRole ? m_pRole.load()->CreateAnnotDone(bCancel, pdwAnnoID) : SS_ERR_INVALIDSTATE;
        SS_STEP(kAnnoCreateSteps, 12, "create annotation done end",
                "Ret:" << ret << ", Cancel:" << bCancel << ", AnnoID:" << (ret == VC_OK ? *pdwAnnoID : 0));
        return ret;
    });
}

// ---- Everything else

SsErrorCode CSsCtrl::SH_HitTest(const SsAnnoPoint* pPoint, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                                std::int32_t* piGripX, std::int32_t* piGripY, std::uint32_t* pdwAnnoID) {
    return Enter([&] {
        return m_pRole ? m_pRole.load()->HitTest(pPoint, dwHitMode, dwUserID, piGripX, piGripY, pdwAnnoID)
                       : RefuseWithoutRole("SH_HitTest");
    });
}

SsErrorCode CSsCtrl::SH_GetAnnotInfo(std::uint32_t dwAnnoID, SsAnnoInfo* pInfo) {
    return Enter([&] {
        return m_pRole ? m_pRole.load()->Annotate(&CSsAnnotation::GetAnnotInfo, dwAnnoID, pInfo)
                       : RefuseWithoutRole("SH_GetAnnotInfo");
    });
}

SsErrorCode CSsCtrl::SH_EditAnnotStart(const std::uint32_t* pIds, std::uint32_t nCount, std::int32_t iGripX,
                                       std::int32_t iGripY, const SsAnnoPoint* pPoint) {
    return AnnotateShare("SH_EditAnnotStart", &CSsAnnotation::EditAnnotStart, pIds, nCount, iGripX, iGripY,
                         pPoint);
}

SsErrorCode CSsCtrl::SH_EditAnnotUpdate(const SsAnnoPoint* pPoint) {
    return AnnotateShare("SH_EditAnnotUpdate", &CSsAnnotation::EditAnnotUpdate, pPoint);
}

SsErrorCode CSsCtrl::SH_EditAnnotDone(std::uint8_t bCancel) {
    return AnnotateShare("SH_EditAnnotDone", &CSsAnnotation::EditAnnotDone, bCancel);
}

SsErrorCode CSsCtrl::SH_LaserPointerCreate(const SsAnnoPoint* pPosition, std::uint32_t dwPictureID,
                                           std::uint32_t dwWidth, std::uint32_t dwHeight,
                                           std::uint32_t dwColor, std::uint32_t dwRimColor,
                                           std::uint32_t dwRimWidth, std::uint8_t bShowHere,
                                           const SsAnnoPoint* pHotSpot) {
    return AnnotateShare("SH_LaserPointerCreate", &CSsAnnotation::LaserPointerCreate, pPosition, dwPictureID,
                         dwWidth, dwHeight, dwColor, dwRimColor, dwRimWidth, bShowHere, pHotSpot);
}

SsErrorCode CSsCtrl::SH_LaserPointerMove(const SsAnnoPoint* pPosition) {
    return AnnotateShare("SH_LaserPointerMove", &CSsAnnotation::LaserPointerMove, pPosition);
}

SsErrorCode CSsCtrl::SH_LaserPointerStop() {
    return AnnotateShare("SH_LaserPointerStop", &CSsAnnotation::LaserPointerStop);
}

SsErrorCode CSsCtrl::SH_AnnotTextCreate(const SsAnnoText* pText, std::uint32_t* pdwAnnoID) {
    return AnnotateShare("SH_AnnotTextCreate", &CSsAnnotation::AnnotTextCreate, pText, pdwAnnoID);
}

SsErrorCode CSsCtrl::SH_AnnotTextUpdate(std::uint32_t dwAnnoID, const SsAnnoText* pText,
                                        std::uint32_t dwFields) {
    return AnnotateShare("SH_AnnotTextUpdate", &CSsAnnotation::AnnotTextUpdate, dwAnnoID, pText, dwFields);
}

SsErrorCode CSsCtrl::SH_AnnotTextGetInfo(std::uint32_t dwAnnoID, SsAnnoText* pText) {
    return AnnotateShare("SH_AnnotTextGetInfo", &CSsAnnotation::AnnotTextGetInfo, dwAnnoID, pText);
}

SsErrorCode CSsCtrl::SH_HitTestRect(SsRect* pRect, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                                    std::uint32_t* pIds, std::uint32_t* pnCount) {
    return AnnotateShare("SH_HitTestRect", &CSsAnnotation::HitTestRect, pRect, dwHitMode, dwUserID, pIds,
                         pnCount);
}

SsErrorCode CSsCtrl::SH_HitTestLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                    std::uint32_t dwHitMode, std::uint32_t dwUserID, std::uint32_t* pIds,
                                    std::uint32_t* pnCount) {
    return AnnotateShare("SH_HitTestLine", &CSsAnnotation::HitTestLine, SsAnnoPoint{x1, y1},
                         SsAnnoPoint{x2, y2}, dwHitMode, dwUserID, pIds, pnCount);
}

SsErrorCode CSsCtrl::SH_SelectStart(const SsAnnoPoint* pPoint) {
    return AnnotateShare("SH_SelectStart", &CSsAnnotation::SelectStart, pPoint);
}

SsErrorCode CSsCtrl::SH_SelectUpdate(const SsAnnoPoint* pPoint) {
    return AnnotateShare("SH_SelectUpdate", &CSsAnnotation::SelectUpdate, pPoint);
}

SsErrorCode CSsCtrl::SH_SelectDone(std::uint8_t bCancel, std::uint32_t dwSelectMode, std::uint32_t dwUserID,
                                   std::uint32_t* pIds, std::uint32_t* pnCount) {
    return AnnotateShare("SH_SelectDone", &CSsAnnotation::SelectDone, bCancel, dwSelectMode, dwUserID, pIds,
                         pnCount);
}

SsErrorCode CSsCtrl::SH_SelectAnnot(std::uint32_t dwAnnoID) {
    return AnnotateShare("SH_SelectAnnot", &CSsAnnotation::SelectAnnot, dwAnnoID);
}

SsErrorCode CSsCtrl::SH_SelectAnnots(const std::uint32_t* pIds, std::uint32_t nCount,
                                     std::uint32_t dwSelectMode, std::uint32_t dwUserID, std::uint8_t bAdd) {
    return AnnotateShare("SH_SelectAnnots", &CSsAnnotation::SelectAnnots, pIds, nCount, dwSelectMode,
                         dwUserID, bAdd);
}

SsErrorCode CSsCtrl::SH_UnSelectAnnot(std::uint32_t dwAnnoID) {
    return AnnotateShare("SH_UnSelectAnnot", &CSsAnnotation::UnSelectAnnot, dwAnnoID);
}

SsErrorCode CSsCtrl::SH_UnSelectAnnots(const std::uint32_t* pIds, std::uint32_t nCount, std::uint8_t bAll) {
    return AnnotateShare("SH_UnSelectAnnots", &CSsAnnotation::UnSelectAnnots, pIds, nCount, bAll);
}

SsErrorCode CSsCtrl::SH_DeleteAnnot(std::uint32_t dwAnnoID) {
    return AnnotateShare("SH_DeleteAnnot", &CSsAnnotation::DeleteAnnot, dwAnnoID);
}

SsErrorCode CSsCtrl::SH_DeleteAnnots(const std::uint32_t* pIds, std::uint32_t nCount) {
    return AnnotateShare("SH_DeleteAnnots", &CSsAnnotation::DeleteAnnots, pIds, nCount);
}
