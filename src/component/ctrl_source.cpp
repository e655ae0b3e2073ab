// What is shared: monitors, windows and cameras.

#include "component/ctrl_entry.h"
#include "platform/capture/capture_manager.h"
#include "roles/sharer.h"

SsErrorCode CSsCtrl::SH_SetSharingType(std::uint32_t dwShareType) {
    return ToRole("SH_SetSharingType", &CSsRole::SetSharingType, dwShareType);
}

SsErrorCode CSsCtrl::SH_GetAppList(SsAppWndInfo* pList, std::uint32_t* pdwCount) {
    return Forward("SH_GetAppList", SS_ERR_INVALIDSTATE, m_pSharer, &CSsRoleSharer::GetAppList, pList,
                   pdwCount);
}

SsErrorCode CSsCtrl::SH_SetSharingApp(SsWindow hWnd, std::uint32_t dwAction) {
    return ToRole("SH_SetSharingApp", &CSsRole::SH_SetSharingApp, hWnd, dwAction);
}

SsErrorCode CSsCtrl::SH_SetTransparentWindow(SsWindow hWnd, std::uint32_t dwAction) {
    return ToRole("SH_SetTransparentWindow", &CSsRole::SetTransparentWindow, hWnd, dwAction);
}

SsErrorCode CSsCtrl::SH_GetDisplayCount(std::uint32_t* pdwCount) {
    Contain(CapMgr_UpdateMonitor);
    return ToRole("SH_GetDisplayCount", &CSsRole::GetDisplayCount, pdwCount);
}

SsErrorCode CSsCtrl::SH_GetDisplayInfo(std::uint32_t dwIndex, CapMgrMonitorInfo* pInfo) {
    return ToRole("SH_GetDisplayInfo", &CSsRole::GetDisplayInfo, dwIndex, pInfo);
}

SsErrorCode CSsCtrl::SH_SetSharingDisplayIndex(std::uint32_t dwIndex) {
    return ToRole("SH_SetSharingDisplayIndex", &CSsRole::SetSharingDisplayIndex, dwIndex);
}

SsErrorCode CSsCtrl::SH_SetSharingCamera(SsCameraInfo stCamera) {
    return ToRole("SH_SetSharingCamera", &CSsRole::SetCameraInfo, stCamera);
}

SsErrorCode CSsCtrl::SH_UpdateScreenSize(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                         std::uint32_t dwParam2) {
    return Forward("SH_UpdateScreenSize", VC_OK, m_pRole, &CSsRole::HandleDisplayEvent, dwEventID, dwParam1,
                   dwParam2);
}

SsErrorCode CSsCtrl::SH_ResolutionChanged(std::uint32_t dwWidth, std::uint32_t dwHeight,
                                          std::uint32_t dwBitCount) {
    return Forward("SH_ResolutionChanged", SS_ERR_INVALIDSTATE, m_pSharer, &CSsRoleSharer::ResolutionChanged,
                   dwWidth, dwHeight, dwBitCount);
}

SsErrorCode CSsCtrl::SH_ViewCaptureUpdateData(std::uint32_t dwWord1, std::uint32_t dwWord2,
                                              std::uint32_t dwWord3, std::uint32_t dwWord4,
                                              std::uint32_t dwWord5, std::uint32_t dwWord6) {
    return Enter([&] {
        if (m_pSharer)
            return m_pSharer->ViewCaptureUpdataData(dwWord1, dwWord2, dwWord3, dwWord4, dwWord5, dwWord6);
        MC_TRACE(MC_TRACE_ERROR, SS_TAG_AS, "CSsCtrl::SH_ViewCaptureUpdateData pSharer is NULL");
        return SS_ERR_INVALIDSTATE;
    });
}
