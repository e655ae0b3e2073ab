// Between the host, the annotation overlay and the conference; the same for both roles.

#include "interaction/annotation/annotation.h"
#include "roles/role.h"
#include "session/dispatcher.h"
#include "util/annotation_steps.h"

// Shifts the annotation model's own codes, 1101 to 1200 with both ends included, by
// SS_ERR_ANNO_MODEL_OFFSET. For example 1101 becomes 1101 plus the offset, while 1100 and 1201
// come back unchanged.
SsErrorCode CSsRole::FromModelResult(SsErrorCode result) {
    constexpr SsErrorCode kFirstModelError = 1101;
    constexpr SsErrorCode kLastModelError = 1200;
    return result >= kFirstModelError && result <= kLastModelError ? result + SS_ERR_ANNO_MODEL_OFFSET
                                                                   : result;
}

SsErrorCode CSsRole::InitResources(const char* szFontFamily, std::uint32_t dwSelectionColor) {
    m_pAnno->InitResources(szFontFamily, dwSelectionColor);
    return VC_OK;
}

// Passes the annotation method as a member pointer to AnnotateShare, together with its arguments.
// CreateAnnotUpdate takes the same route, so a change there affects both.
SsErrorCode CSsRole::CreateAnnotStart(std::uint32_t dwType, std::uint32_t dwSubType,
                                      const SsAnnoPoint* pPoint) {
    SS_STEP(kAnnoCreateSteps, 2, "check share state(start)",
            StatesText(GetStateInfo()) << ", pAnno:" << m_pAnno);
    return AnnotateShare(&CSsAnnotation::CreateAnnotStart, dwType, dwSubType, pPoint);
}

SsErrorCode CSsRole::CreateAnnotUpdate(SsAnnoPoint* pPoint) {
    SS_STEP(kAnnoCreateSteps, 6, "check share state(update)",
            StatesText(GetStateInfo()) << ", pAnno:" << m_pAnno);
    return AnnotateShare(&CSsAnnotation::CreateAnnotUpdate, pPoint);
}

// Ends the annotation that the start and update calls built up. The ID is written only after both
// checks pass, so an early error leaves the caller's variable as it was.
SsErrorCode CSsRole::CreateAnnotDone(std::uint8_t bCancel, std::uint32_t* pdwAnnoID) {
    SS_STEP(kAnnoCreateOutline, 2, "user call create annotation done",
            "Cancel:" << bCancel << ", pID:" << pdwAnnoID << ", [" << StatesText(GetStateInfo()));
    SS_STEP(kAnnoCreateSteps, 10, "check share state(done)",
            StatesText(GetStateInfo()) << ", pAnno:" << m_pAnno);
    if (!HasShare()) return SS_ERR_INVALIDSTATE;
    if (!pdwAnnoID) return SS_ERR_ANNO_ARGUMENT;
    *pdwAnnoID = m_pAnno->CreateAnnotDone(bCancel);
    // ID 0 means that no annotation came out of it, which is an error only if the user did not
    // cancel: bCancel 1 with ID 0 gives VC_OK, bCancel 0 with ID 0 gives SS_ERR_ANNO_NOT_CREATED.
    return *pdwAnnoID == 0 && !bCancel ? SS_ERR_ANNO_NOT_CREATED : VC_OK;
}

SsErrorCode CSsRole::HitTest(const SsAnnoPoint* pPoint, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                             std::int32_t* piGripX, std::int32_t* piGripY, std::uint32_t* pdwAnnoID) {
    // Cleared before the checks, so that a caller who ignores the error code reads "no annotation"
    // and not an old ID. The grip outputs are not cleared here.
    if (pdwAnnoID) *pdwAnnoID = 0;
    if (!HasShare()) return SS_ERR_INVALIDSTATE;
    if (!pPoint || !piGripX || !piGripY || !pdwAnnoID) return SS_ERR_ANNO_ARGUMENT;
    *pdwAnnoID = m_pAnno->HitTest(pPoint, dwHitMode, dwUserID, piGripX, piGripY);
    // VC_OK says only that the test was carried out; what it found is in *pdwAnnoID.
    return VC_OK;
}

// For annotations arriving from other nodes. The result goes back as it is, without the share
// check that the host's calls above make.
SsErrorCode CSsRole::HandleAnnoAdd(MC_Reg_Object* pObject, std::uint32_t dwAnnoID, CMufArchive* pArchive,
                                   bool bLaser) {
    return m_pAnno->HandleRemoteAnnoAdd(pObject, dwAnnoID, pArchive, bLaser);
}

SsErrorCode CSsRole::HandleAnnoUpdate(const char* szEditName, const std::uint8_t* pData,
                                      std::uint32_t dwLen) {
    SS_STEP(kAnnoReceiveSteps, 6, "notify to Annotation", "pAnno:" << m_pAnno);
    return m_pAnno->HandleRemoteAnnoUpdate(szEditName, pData, dwLen);
}

SsErrorCode CSsRole::HandleEditDelete(std::uint32_t dwAnnoID, bool bLaser) {
    return m_pAnno->HandleRemoteAnnoDelete(dwAnnoID, bLaser);
}

// Without a dispatcher the answer is an empty reference, so callers have to test it before use.
MC_Ref<MC_Reg_Edit> CSsRole::CreateAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) {
    return m_pDispatcher ? m_pDispatcher->CreateAnnotEdit(dwPageID, dwAnnoID) : nullptr;
}

// Without a dispatcher there is nothing to delete, and that counts as success.
SsErrorCode CSsRole::DeleteAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) {
    return m_pDispatcher ? m_pDispatcher->DeleteAnnotEdit(dwPageID, dwAnnoID) : VC_OK;
}

void CSsRole::SendEditData(std::uint32_t dwPageID, std::uint32_t dwAnnoID, const std::uint8_t* pData,
                           std::uint32_t dwLen, std::uint32_t dwBegin, std::uint32_t dwEnd) {
    // The log macro is a void expression here, which is why it can stand in the return of a void
    // method.
    if (!m_pDispatcher) return SS_INFO("<== CSsRole::SendEditData() m_pDispatcher is NULL!");
    // The dispatcher takes the two positions as signed numbers, so 0xFFFFFFFF arrives there as -1.
    m_pDispatcher->SendEditData(dwPageID, dwAnnoID, pData, dwLen, static_cast<std::int32_t>(dwBegin),
                                static_cast<std::int32_t>(dwEnd));
}
