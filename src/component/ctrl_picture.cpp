// The picture: the host's window, or the host reading it itself.

#include "component/ctrl_entry.h"

namespace {

bool IsDetachType(std::int32_t iType) {
    return iType == SS_ATTACH_VIEW || iType == SS_ATTACH_ANNOTATION;
}

}  // namespace

SsErrorCode CSsCtrl::SH_Attach(std::int32_t iType, SsWindow hWnd) {
    return Enter([&] {
        SS_INFO("==> CSsCtrl::SH_Attach... iType:" << iType << ",wndHandle:" << hWnd);
        CSsRole* pRole = m_pRole;
        if (!pRole || !hWnd || !(IsDetachType(iType) || iType == SS_ATTACH_CAMERA_PREVIEW))
            return SS_ERR_INVALIDPARAM;
        SS_TRY(pRole->AttachWnd(hWnd, iType));
        // The media engine keeps a camera's preview fresh by itself.
        if (iType != SS_ATTACH_CAMERA_PREVIEW || !IsSharerCurrent()) pRole->FlushScreenData();
        return VC_OK;
    });
}

SsErrorCode CSsCtrl::SH_Detach(std::int32_t iType) {
    return IsDetachType(iType) ? Forward("SH_Detach", SS_ERR_INVALIDPARAM, m_pRole, &CSsRole::DetachWnd)
                               : SS_ERR_INVALIDPARAM;
}

SsErrorCode CSsCtrl::SH_FlushScreenData() {
    return ToRole("SH_FlushScreenData", &CSsRole::FlushScreenData);
}

SsErrorCode CSsCtrl::SH_SaveAsPicture(const char* szFileName) {
    return szFileName ? ToRole("SH_SaveAsPicture", &CSsRole::OnSaveAsPic, szFileName) : SS_ERR_INVALIDSTATE;
}

// The four below may come from inside a notification, on a task that the holder of the component's lock is
// waiting for. So they do not take it.

SsErrorCode CSsCtrl::SH_GetScreenData(SsRenderData* pScreenData) {
    return Contain([&] {
        CSsRole* pRole = m_pRole;
        return pRole ? pRole->GetScreenData(pScreenData) : VC_OK;
    });
}

SsErrorCode CSsCtrl::SH_LockRenderData(std::uint32_t dwOperation) {
    return Contain([&] {
        CSsRole* pRole = dwOperation == SS_RENDER_UNLOCK ? m_renderLocks.Take() : nullptr;
        if (!pRole) pRole = m_pRole;
        if (!pRole) return SS_ERR_INVALIDSTATE;
        SS_TRY(pRole->LockScreenData(dwOperation));
        if (dwOperation == SS_RENDER_LOCK) m_renderLocks.Add(pRole);
        return VC_OK;
    });
}

SsErrorCode CSsCtrl::SH_LockScreenData(SsRenderData* pScreenData) {
    return Contain([&] {
        SS_DETAIL("==> CSsCtrl::SH_LockScreenData... pScreenData:" << pScreenData);
        CSsRole* pRole = m_pRole;
        if (!pRole) return SS_ERR_FAILED;
        SS_TRY(pRole->GetLockScreenData(pScreenData));
        // A lock that this thread never released goes now.
        if (m_screenLocks.Add(pRole) > 1) SH_UnlockScreenData();
        SS_DETAIL("<== CSsCtrl::SH_LockScreenData... m_pRenderLockRole:" << pRole);
        return VC_OK;
    });
}

SsErrorCode CSsCtrl::SH_UnlockScreenData() {
    return Contain([this] {
        CSsRole* pRole = m_screenLocks.Take();
        SS_DETAIL("==> CSsCtrl::SH_UnlockScreenData... m_pRenderLockRole:" << pRole);
        const SsErrorCode ret = pRole ? pRole->GetUnlockScreenData() : VC_OK;
        SS_DETAIL("<== CSsCtrl::SH_UnlockScreenData... ret:" << ret);
        return ret;
    });
}
