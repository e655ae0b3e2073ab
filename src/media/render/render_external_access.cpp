// How the host reads and saves the external render's picture.

#include "media/render/render_external.h"
#include "platform/util/scope_exit.h"
#include "util/log.h"

using LockKind = CSsPictureLocks::Kind;

CSsRenderPicture::Ptr CSsRenderExternal::PictureForHost() const {
    const CSsRenderPicture::Ptr* const ppLocked = m_locks.Find(LockKind::RenderData);
    return ppLocked ? *ppLocked : m_pPicture;
}

SsErrorCode CSsRenderExternal::Describe(const CSsRenderPicture::Ptr& pPicture, SsRenderData* pScreenData) {
    if (!pScreenData)
        return SS_FAIL(SS_ERR_INVALIDPARAM, "==E CSsRenderExternal::GetRenderData pScreenData is NULL");
    if (m_eOutputFormat > SS_RENDER_FORMAT_YUV) return SS_ERR_NOTSUPPORT;

    const auto ucType = static_cast<std::uint8_t>(m_eOutputFormat);
    if (pPicture) {
        pPicture->Describe(*pScreenData);
    } else if (m_eOutputFormat == SS_RENDER_FORMAT_DDB) {
        *pScreenData = {ucType, &m_stNoViewHeader, &m_stNoViewBitmap};
    } else if (m_eOutputFormat == SS_RENDER_FORMAT_DC) {
        *pScreenData = {ucType, &m_stNoViewHeader, nullptr};
    } else if (m_eOutputFormat != SS_RENDER_FORMAT_YUV) {
        *pScreenData = {ucType, &m_stNoSize, nullptr};
    }
    return VC_OK;
}

SsErrorCode CSsRenderExternal::GetRenderData(SsRenderData* pScreenData) {
    const std::lock_guard lock(m_csViewData);
    m_pLent = PictureForHost();
    return Describe(m_pLent, pScreenData);
}

SsErrorCode CSsRenderExternal::GetLockRenderData(SsRenderData* pScreenData) {
    SsTraceScope scope("CSsRenderExternal::GetLockRenderData. ", MC_TRACE_DETAIL);
    const std::lock_guard lock(m_csViewData);
    const CSsRenderPicture::Ptr pPicture = PictureForHost();
    const SsErrorCode result = Describe(pPicture, pScreenData);
    if (result == VC_OK) m_locks.Lock(LockKind::ScreenData, pPicture);
    return scope.Return(result, "nRet:");
}

SsErrorCode CSsRenderExternal::GetUnlockRenderData() {
    SS_DETAIL("==E CSsRenderExternal::GetUnlockRenderData. ");
    const std::lock_guard lock(m_csViewData);
    m_locks.Unlock(LockKind::ScreenData);
    return VC_OK;
}

SsErrorCode CSsRenderExternal::LockRenderData(std::uint32_t dwOperation) {
    const std::lock_guard lock(m_csViewData);
    switch (dwOperation) {
        case SS_RENDER_LOCK:
            MC_TRACE(MC_TRACE_NORMAL, SS_TAG_AS,
                     "==> CSsRenderExternal::LockRenderData. Try to Lock View Data!");
            m_locks.Lock(LockKind::RenderData, PictureForHost());
            MC_TRACE(MC_TRACE_NORMAL, SS_TAG_AS,
                     "=== CSsRenderExternal::LockRenderData. Lock View Data Success!");
            return VC_OK;
        case SS_RENDER_UNLOCK:
            m_locks.Unlock(LockKind::RenderData);
            MC_TRACE(MC_TRACE_NORMAL, SS_TAG_AS,
                     "<== CSsRenderExternal::LockRenderData. UnLock View Data Success!");
            return VC_OK;
        default:
            return SS_ERR_INVALIDPARAM;
    }
}

SsErrorCode CSsRenderExternal::OnSaveAsPic(const char* szPath, const SsBmpData* /*pData*/) {
    if (!szPath) return SS_ERR_INVALIDPARAM;

    std::unique_lock lock(m_csViewData);
    const CSsRenderPicture::Ptr pPicture = PictureForHost();
    if (!pPicture) return SS_FAIL(SS_ERR_FILE, "E== CSsRenderExternal::OnSaveAsPic. no picture yet");
    SsRenderData sScreenData;
    pPicture->Describe(sScreenData);
    SS_INFO("CSsRenderExternal::OnSaveAsPic sScreenData.ucDataType = " << sScreenData.ucDataType);

    // Frames go on while the file is written.
    m_locks.Lock(LockKind::Save, pPicture);
    lock.unlock();
    const MC_Scope_Exit unlock([&] {
        lock.lock();
        m_locks.Unlock(LockKind::Save);
    });
    return pPicture->Save(szPath);
}
