// Keeping the model equal to the peers': each annotation is the content of one registry object.

#include <strings.h>

#include <vector>

#include "interaction/annotation/annotation.h"
#include "session/session_log.h"
#include "util/archive.h"

namespace {

bool IsAnnotationName(const char* szName) {
    constexpr std::size_t kPrefixLength = 5;
    return strncasecmp(szName, "Annot", kPrefixLength) == 0 ||
           strncasecmp(szName, "Laser", kPrefixLength) == 0;
}

}  // namespace

// ---- Changes made at this node

void CSsAnnotation::OnAnnotAddNotify(std::uint32_t dwDocID, std::uint32_t dwPageID, const std::uint32_t* pIds,
                                     std::int32_t nCount) {
    HandleLocalAnnoAdd(dwDocID, dwPageID, {pIds, pIds + nCount});
}

void CSsAnnotation::OnAnnotUpdateNotify(std::uint32_t dwDocID, std::uint32_t dwPageID,
                                        const std::uint32_t* pIds, std::int32_t nCount, bool bFlag) {
    HandleLocalAnnoUpdate(dwDocID, dwPageID, {pIds, pIds + nCount}, bFlag);
}

void CSsAnnotation::OnAnnotDeleteNotify(std::uint32_t, std::uint32_t dwPageID, const std::uint32_t* pIds,
                                        std::int32_t nCount) {
    HandleLocalAnnoDelete(dwPageID, {pIds, pIds + nCount});
}

void CSsAnnotation::HandleLocalAnnoAdd(std::uint32_t dwDocID, std::uint32_t dwPageID,
                                       std::span<const std::uint32_t> ids) {
    if (!m_pAnnoCB) {
        return SS_ERROR(
            "E== CSsAnnotation::HandleLocalAnnoAdd. m_pAnnoCB is Null. ret: " << SS_ERR_INVALIDSTATE);
    }
    for (const std::uint32_t dwAnnoID : ids) {
        const MC_Ref<MC_Reg_Edit> pEdit = m_pAnnoCB->CreateAnnotEdit(dwPageID, dwAnnoID);
        if (!pEdit || pEdit->get_obj_id() == 0) {
            // The usual case, and no error: HandleRemoteAnnoAdd sends the content.
            SS_INFO(
                "E== CSsAnnotation::HandleLocalAnnoAdd. Annotation create failed, wait Callback form server. "
                "ID:"
                << dwAnnoID << ", PID:" << dwPageID);
        } else if (SendAnnot(dwDocID, dwPageID, dwAnnoID, /*bFlag=*/false)) {
            SS_INFO("<== CSsAnnotation::HandleLocalAnnoAdd. SendEdit dwPageId:"
                    << dwPageID << ", ID:" << dwAnnoID << ", Name:" << pEdit->get_obj_name()
                    << ", DocID:" << m_dwDocID << ", PageID:" << m_dwPageID);
        }
    }
}

void CSsAnnotation::HandleLocalAnnoUpdate(std::uint32_t dwDocID, std::uint32_t dwPageID,
                                          std::span<const std::uint32_t> ids, bool bFlag) {
    if (!m_pAnnoCB) {
        return SS_ERROR(
            "E== CSsAnnotation::HandleLocalAnnoUpdate(). m_pAnnoCB is Null. ret: " << SS_ERR_INVALIDSTATE);
    }
    for (const std::uint32_t dwAnnoID : ids) {
        if (!SendAnnot(dwDocID, dwPageID, dwAnnoID, bFlag)) continue;
        SS_DETAIL("=== CSsAnnotation::HandleLocalAnnoUpdate() SendEdit docId = "
                  << dwDocID << ", PID:" << dwPageID << ", ID:" << dwAnnoID);
    }
}

void CSsAnnotation::HandleLocalAnnoDelete(std::uint32_t dwPageID, std::span<const std::uint32_t> ids) {
    if (!m_pAnnoCB) {
        return SS_ERROR(
            "== CSsAnnotation::HandleLocalAnnoDelete. m_pAnnoCB is Null. ret: " << SS_ERR_INVALIDSTATE);
    }
    for (const std::uint32_t dwAnnoID : ids) {
        if (m_pAnnoCB->DeleteAnnotEdit(dwPageID, dwAnnoID) == VC_OK) continue;
        SS_WARN("=== CSsAnnotation::HandleLocalAnnoDelete. DeleteAnnotEdit failed, ID:"
                << dwAnnoID << ", PID:" << dwPageID);
    }
}

bool CSsAnnotation::SendAnnot(std::uint32_t dwDocID, std::uint32_t dwPageID, std::uint32_t dwAnnoID,
                              bool bFlag) {
    std::vector<std::uint8_t> bytes;
    if (m_pFormat->SaveAnnot(dwDocID, dwPageID, dwAnnoID, bytes) != VC_OK) return false;
    const auto dwLen = static_cast<std::uint32_t>(bytes.size());
    m_pAnnoCB->SendEditData(dwPageID, dwAnnoID, bytes.data(), dwLen, 0, bFlag ? dwLen : SS_EDIT_TO_END);
    return true;
}

// ---- What the conference reports. Outside an annotation all of it is accepted and ignored.

SsErrorCode CSsAnnotation::HandleRemoteAnnoAdd(MC_Reg_Object* pObj, std::uint32_t dwAnnoID,
                                               CMufArchive* pArchive, bool bLaser) {
    const std::lock_guard lock(m_csModel);
    if (!m_pFormat) {
        return SS_CHECK(SS_ERR_INVALIDSTATE, "E== CSsAnnotation::HandleRemoteAnnoAdd. Format is Null. ret: ");
    }
    if (!pArchive || !m_pAnnoCB) return SS_ERR_INVALIDPARAM;
    if (!HasPage()) return VC_OK;

    const std::uint32_t dwPageID = bLaser ? 0 : m_dwPageID;
    std::vector<std::uint8_t> bytes;
    const SsErrorCode ret = m_pFormat->SaveAnnot(bLaser ? 0 : m_dwDocID, dwPageID, dwAnnoID, bytes);
    pArchive->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    SS_STEP(kAnnoCreateSteps, 15, "serialize annotation data",
            "Ret:" << ret << ", AnnoID:" << dwAnnoID << ", bLaser:" << bLaser
                   << ", Len:" << pArchive->GetLength() << ", pObj:" << pObj << ", pFormat:" << m_pFormat);
    SS_TRY_LOG(ret, "E== CSsAnnotation::HandleRemoteAnnoAdd. SaveAnnot failed. ret: ");

    m_pAnnoCB->SendEditData(dwPageID, dwAnnoID, pArchive->GetData().data(), pArchive->GetLength(), 0,
                            SS_EDIT_TO_END);
    SS_STEP(kAnnoCreateSteps, 16, "update annotation data to MS",
            "AnnoID:" << dwAnnoID << ", PageID:" << dwPageID);
    return VC_OK;
}

SsErrorCode CSsAnnotation::HandleRemoteAnnoUpdate(const char* pEditName, const std::uint8_t* pData,
                                                  std::uint32_t dwLen) {
    const std::lock_guard lock(m_csModel);
    if (!m_pFormat) {
        return SS_CHECK(SS_ERR_INVALIDSTATE,
                        "==> CSsAnnotation::HandleRemoteAnnoUpdate. Format is Null. ret: ");
    }
    if (!pEditName || !pData || dwLen == 0) {
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "E== CSsAnnotation::HandleRemoteAnnoUpdate. Data in the Edit object is NULL.");
    }

    SsErrorCode ret = VC_OK;
    std::uint32_t dwAnnoID = 0;
    if (IsAnnotationName(pEditName) && HasPage()) {
        ret = m_pFormat->LoadAnnot({pData, dwLen}, m_dwDocID, m_dwPageID, &dwAnnoID);
    }
    if (ret != VC_OK)
        SS_WARN("=== CSsAnnotation::HandleRemoteAnnoUpdate. Dropped " << pEditName << ", ret: " << ret);

    const auto logStep = [&](const SsStepSequence& sequence, std::uint32_t dwNumber) {
        SS_STEP(sequence, dwNumber, "notify to Format",
                "pFormat:" << m_pFormat << ", Ret:" << ret << ", DocID:" << m_dwDocID
                           << ", PageID:" << m_dwPageID << ", AnnoID:" << dwAnnoID);
    };
    logStep(kAnnoReceiveOutline, 3);
    logStep(kAnnoReceiveSteps, 7);
    return ret;
}

SsErrorCode CSsAnnotation::HandleRemoteAnnoDelete(std::uint32_t dwAnnoID, bool bLaser) {
    const std::lock_guard lock(m_csModel);
    if (!m_pFormat) {
        return SS_CHECK(SS_ERR_INVALIDSTATE,
                        "E== CSsAnnotation::HandleRemoteAnnoDelete. Format is Null. ret: ");
    }
    if (dwAnnoID == 0)
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsAnnotation::HandleRemoteAnnoDelete. Anno ID is 0.");

    SsErrorCode ret = VC_OK;
    if (HasPage()) {
        ret = m_pFormat->DeleteAnnot(bLaser ? 0 : m_dwDocID, bLaser ? 0 : m_dwPageID, dwAnnoID,
                                     /*for_peer=*/true);
    }
    SS_INFO("<== CSsAnnotation::HandleRemoteAnnoDelete() ret:" << ret);
    return ret;
}
