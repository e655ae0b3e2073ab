// The host's operations: each adds the current document and page, and turns source pixels into picture
// pixels.

#include <algorithm>
#include <cmath>

#include "interaction/annotation/annotation.h"
#include "session/session_log.h"

namespace {

// Truncates toward zero.
std::int32_t Divide(std::int32_t iValue, double dFactor) {
    constexpr double kLimit = SS_ANNO_MAX_COORDINATE;
    const double dQuotient = iValue / dFactor;
    return std::isnan(dQuotient) ? 0 : static_cast<std::int32_t>(std::clamp(dQuotient, -kLimit, kLimit));
}

}  // namespace

SsAnnoPoint CSsAnnotation::ToPicture(SsAnnoPoint pt) const {
    return {Divide(pt.x, m_dFactorX), Divide(pt.y, m_dFactorY)};
}

template <class Call, class... Pointee>
SsErrorCode CSsAnnotation::WithModel(const char* szName, Call call, const Pointee*... pNeeded) {
    const std::lock_guard lock(m_csModel);
    if (!m_pFormat)
        return SS_CHECK(SS_ERR_INVALIDSTATE, "=== CAsAnnotation::" << szName << ". Format is Null. ret: ");
    return (... && pNeeded) ? call() : DS_ERR_ARGUMENT;
}

// ---- Tools

void CSsAnnotation::InitResources(const char* szFontFamily, std::uint32_t dwSelectionColor) {
    const std::lock_guard lock(m_csModel);
    if (m_pFormat) m_pFormat->InitResources(szFontFamily, dwSelectionColor);
}

SsErrorCode CSsAnnotation::RegCustomerAnnot(const SsAnnoPicture* pPictures, std::uint32_t nCount) {
    const std::lock_guard lock(m_csModel);
    SS_INFO("CSsAnnotation::RegCustomerAnnot, nCount = " << nCount);
    if (!m_pFormat)
        return SS_CHECK(SS_ERR_INVALIDSTATE, "=== CSsAnnotation::RegCustomerAnnot. Format is Null. ret: ");
    return m_pFormat->RegCustomerAnnot(pPictures, nCount);
}

SsErrorCode CSsAnnotation::SetPen(std::uint32_t dwPenType, const SsAnnoPen* pPen, SsAnnoPen* pOldPen) {
    const std::lock_guard lock(m_csModel);
    if (!m_pFormat)
        return SS_CHECK(SS_ERR_INVALIDSTATE, "=E== CSsAnnotation::SetPen. m_pFormat is Null. ret: ");
    if (!pPen) return DS_ERR_ARGUMENT;

    const SsAnnoPen stPen = *pPen;
    if (dwPenType == SS_PEN_NORMAL) m_stPen = stPen;
    if (dwPenType == SS_PEN_PAINT) m_stBrush = stPen;
    SS_INFO("E== CSsAnnotation::SetPen. newPen.width: " << stPen.dwWidth << ", FactorX:" << m_dFactorX
                                                        << ", FactorDisplay:" << m_fFactorDisplay);
    return m_pFormat->SetPen(dwPenType, stPen, pOldPen);
}

SsErrorCode CSsAnnotation::SetBrush(const SsAnnoBrush* pBrush, SsAnnoBrush* pOldBrush) {
    const std::lock_guard lock(m_csModel);
    if (!m_pFormat)
        return SS_CHECK(SS_ERR_INVALIDSTATE, "=E== CSsAnnotation::SetBrush. Format is Null. ret: ");
    return pBrush ? m_pFormat->SetBrush(*pBrush, pOldBrush) : DS_ERR_ARGUMENT;
}

// ---- Making annotations

SsErrorCode CSsAnnotation::CreateAnnotStart(std::uint32_t dwType, std::uint32_t dwSubType,
                                            const SsAnnoPoint* pPoint) {
    if (!pPoint) return DS_ERR_ARGUMENT;
    const std::lock_guard lock(m_csModel);
    const SsAnnoPoint pt = ToPicture(*pPoint);
    const SsErrorCode ret = m_pFormat
                                ? m_pFormat->CreateAnnotStart(m_dwDocID, m_dwPageID, dwType, dwSubType, pt)
                                : SS_ERR_INVALIDSTATE;
    // A start that the model refuses leaves the previous drawing under way.
    if (ret == VC_OK) m_dwAnnotType = dwType;
    SS_STEP(kAnnoCreateSteps, 3, "create annotation start in model DSformat",
            "Ret:" << ret << ", DocID:" << m_dwDocID << ", PageID:" << m_dwPageID << ", Type:" << dwType
                   << ", FactorX:" << m_dFactorX << ", FactorY:" << m_dFactorY << ", x:" << pt.x
                   << ", y:" << pt.y);
    return ret;
}

SsErrorCode CSsAnnotation::CreateAnnotUpdate(SsAnnoPoint* pPoint) {
    if (!pPoint) return DS_ERR_ARGUMENT;
    const std::lock_guard lock(m_csModel);
    if (m_dwAnnotType == SS_ANNO_TYPE_SHAPE) *pPoint = ToPicture(*pPoint);
    const SsErrorCode ret = m_pFormat ? m_pFormat->CreateAnnotUpdate(*pPoint) : SS_ERR_INVALIDSTATE;
    SS_STEP(kAnnoCreateSteps, 7, "create annotation update in model DSformat", "Ret:" << ret);
    return ret;
}

std::uint32_t CSsAnnotation::CreateAnnotDone(std::uint8_t bCancel) {
    const std::lock_guard lock(m_csModel);
    const std::uint32_t dwAnnoID = m_pFormat ? m_pFormat->CreateAnnotDone(bCancel) : 0;
    m_dwAnnotType = 0;
    SS_STEP(kAnnoCreateSteps, 11, "create annotation done in model DSformat", "AnnoID:" << dwAnnoID);
    return dwAnnoID;
}

SsErrorCode CSsAnnotation::AnnotTextCreate(const SsAnnoText* pText, std::uint32_t* pdwAnnoID) {
    return WithModel(__func__,
                     [&] { return m_pFormat->AnnotTextCreate(m_dwDocID, m_dwPageID, pText, pdwAnnoID); });
}

SsErrorCode CSsAnnotation::AnnotTextUpdate(std::uint32_t dwAnnoID, const SsAnnoText* pText,
                                           std::uint32_t dwFields) {
    return WithModel(__func__, [&] {
        return m_pFormat->AnnotTextUpdate(m_dwDocID, m_dwPageID, dwAnnoID, pText, dwFields);
    });
}

SsErrorCode CSsAnnotation::AnnotTextGetInfo(std::uint32_t dwAnnoID, SsAnnoText* pText) {
    return WithModel(__func__,
                     [&] { return m_pFormat->AnnotTextGetInfo(m_dwDocID, m_dwPageID, dwAnnoID, pText); });
}

SsErrorCode CSsAnnotation::LaserPointerCreate(const SsAnnoPoint* pPosition, std::uint32_t dwPictureID,
                                              std::uint32_t dwWidth, std::uint32_t dwHeight,
                                              std::uint32_t dwColor, std::uint32_t dwRimColor,
                                              std::uint32_t dwRimWidth, std::uint8_t bShowHere,
                                              const SsAnnoPoint* pHotSpot) {
    const auto create = [&] {
        return m_pFormat->LaserPointerCreate(*pPosition, dwPictureID, dwWidth, dwHeight, dwColor, dwRimColor,
                                             dwRimWidth, bShowHere, *pHotSpot);
    };
    return WithModel(__func__, create, pPosition, pHotSpot);
}

SsErrorCode CSsAnnotation::LaserPointerMove(const SsAnnoPoint* pPosition) {
    return WithModel(
        __func__, [&] { return m_pFormat->LaserPointerMove(*pPosition); }, pPosition);
}

SsErrorCode CSsAnnotation::LaserPointerStop() {
    return WithModel(__func__, [&] { return m_pFormat->LaserPointerStop(); });
}

// ---- Finding them

std::uint32_t CSsAnnotation::HitTest(const SsAnnoPoint* pPoint, std::uint32_t dwHitMode,
                                     std::uint32_t dwUserID, std::int32_t* piGripX, std::int32_t* piGripY) {
    SS_DETAIL("=== CAsAnnotation::HitTest. hitMode: " << dwHitMode);
    std::uint32_t dwAnnoID = 0;
    const auto test = [&] {
        dwAnnoID = m_pFormat->HitTest(m_dwDocID, m_dwPageID, ToPicture(*pPoint), dwHitMode, dwUserID, piGripX,
                                      piGripY);
        return VC_OK;
    };
    WithModel(__func__, test, pPoint);
    return dwAnnoID;
}

SsErrorCode CSsAnnotation::HitTestRect(SsRect* pRect, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                                       std::uint32_t* pIds, std::uint32_t* pnCount) {
    const auto test = [&] {
        const SsAnnoPoint ptLow = ToPicture({pRect->left, pRect->top});
        const SsAnnoPoint ptHigh = ToPicture({pRect->right, pRect->bottom});
        *pRect = {ptLow.x, ptLow.y, ptHigh.x, ptHigh.y};
        const SsErrorCode ret =
            m_pFormat->HitTestRect(m_dwDocID, m_dwPageID, *pRect, dwHitMode, dwUserID, pIds, pnCount);
        SS_DETAIL("=== CAsAnnotation::HitTestRect. hitMode: " << dwHitMode << ", userId: " << dwUserID
                                                              << ", count: " << *pnCount << ", ret: " << ret);
        return ret;
    };
    return WithModel(__func__, test, pRect, pnCount);
}

SsErrorCode CSsAnnotation::HitTestLine(SsAnnoPoint pt1, SsAnnoPoint pt2, std::uint32_t dwHitMode,
                                       std::uint32_t dwUserID, std::uint32_t* pIds, std::uint32_t* pnCount) {
    const auto test = [&] {
        const SsErrorCode ret = m_pFormat->HitTestLine(m_dwDocID, m_dwPageID, ToPicture(pt1), ToPicture(pt2),
                                                       dwHitMode, dwUserID, pIds, pnCount);
        SS_DETAIL("=== CAsAnnotation::HitTestLine. hitMode: " << dwHitMode << ", userId: " << dwUserID
                                                              << ", count: " << *pnCount << ", ret: " << ret);
        return ret;
    };
    return WithModel(__func__, test, pnCount);
}

SsErrorCode CSsAnnotation::GetAnnotInfo(std::uint32_t dwAnnoID, SsAnnoInfo* pInfo) {
    return WithModel(__func__,
                     [&] { return m_pFormat->GetAnnotInfo(m_dwDocID, m_dwPageID, dwAnnoID, pInfo); });
}

// ---- Selecting them

SsErrorCode CSsAnnotation::SelectStart(const SsAnnoPoint* pPoint) {
    const auto start = [&] { return m_pFormat->SelectStart(m_dwDocID, m_dwPageID, *pPoint); };
    const SsErrorCode ret = WithModel(__func__, start, pPoint);
    SS_DETAIL("=== CAsAnnotation::SelectStart. ret: " << ret);
    return ret;
}

SsErrorCode CSsAnnotation::SelectUpdate(const SsAnnoPoint* pPoint) {
    return WithModel(
        __func__, [&] { return m_pFormat->SelectUpdate(*pPoint); }, pPoint);
}

SsErrorCode CSsAnnotation::SelectDone(std::uint8_t bCancel, std::uint32_t dwSelectMode,
                                      std::uint32_t dwUserID, std::uint32_t* pIds, std::uint32_t* pnCount) {
    return WithModel(__func__,
                     [&] { return m_pFormat->SelectDone(bCancel, dwSelectMode, dwUserID, pIds, pnCount); });
}

SsErrorCode CSsAnnotation::SelectAnnot(std::uint32_t dwAnnoID) {
    return WithModel(__func__, [&] { return m_pFormat->SelectAnnot(m_dwDocID, m_dwPageID, dwAnnoID); });
}

SsErrorCode CSsAnnotation::SelectAnnots(const std::uint32_t* pIds, std::uint32_t nCount,
                                        std::uint32_t dwSelectMode, std::uint32_t dwUserID,
                                        std::uint8_t bAdd) {
    SS_DETAIL("=== CAsAnnotation::SelectAnnots. SelectMode: " << dwSelectMode << " count = " << nCount);
    return WithModel(__func__, [&] {
        return m_pFormat->SelectAnnots(m_dwDocID, m_dwPageID, pIds, nCount, dwSelectMode, dwUserID, bAdd);
    });
}

SsErrorCode CSsAnnotation::UnSelectAnnot(std::uint32_t dwAnnoID) {
    return WithModel(__func__, [&] { return m_pFormat->UnSelectAnnot(m_dwDocID, m_dwPageID, dwAnnoID); });
}

SsErrorCode CSsAnnotation::UnSelectAnnots(const std::uint32_t* pIds, std::uint32_t nCount,
                                          std::uint8_t bAll) {
    return WithModel(__func__,
                     [&] { return m_pFormat->UnSelectAnnots(m_dwDocID, m_dwPageID, pIds, nCount, bAll); });
}

// ---- Changing and deleting them

SsErrorCode CSsAnnotation::EditAnnotStart(const std::uint32_t* pIds, std::uint32_t nCount,
                                          std::int32_t iGripX, std::int32_t iGripY,
                                          const SsAnnoPoint* pPoint) {
    const auto start = [&] {
        return m_pFormat->EditAnnotStart(m_dwDocID, m_dwPageID, pIds, nCount, iGripX, iGripY,
                                         ToPicture(*pPoint));
    };
    return WithModel(__func__, start, pPoint);
}

SsErrorCode CSsAnnotation::EditAnnotUpdate(const SsAnnoPoint* pPoint) {
    return WithModel(
        __func__, [&] { return m_pFormat->EditAnnotUpdate(ToPicture(*pPoint)); }, pPoint);
}

SsErrorCode CSsAnnotation::EditAnnotDone(std::uint8_t bCancel) {
    return WithModel(__func__, [&] { return m_pFormat->EditAnnotDone(bCancel); });
}

SsErrorCode CSsAnnotation::DeleteAnnot(std::uint32_t dwAnnoID) {
    return WithModel(__func__, [&] {
        return m_pFormat->DeleteAnnot(m_dwDocID, m_dwPageID, dwAnnoID, /*for_peer=*/false);
    });
}

SsErrorCode CSsAnnotation::DeleteAnnots(const std::uint32_t* pIds, std::uint32_t nCount) {
    return WithModel(__func__, [&] { return m_pFormat->DeleteAnnots(m_dwDocID, m_dwPageID, pIds, nCount); });
}
