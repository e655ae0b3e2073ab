// The host's choice of what is shared, and the changes that make a running share restart.

#include <cstring>
#include <utility>

#include "component/services/setting.h"
#include "platform/capture/capture_manager.h"
#include "roles/sharer.h"
#include "util/log.h"

namespace {

// The host's arrays need not be terminated.
template <std::size_t N>
std::string_view TextOf(const char (&szText)[N]) {
    return {szText, strnlen(szText, N)};
}

}  // namespace

SsErrorCode CSsRoleSharer::SetSharingType(std::uint32_t dwShareType) {
    return m_pState ? m_pState->SetShareType(dwShareType) : SS_ERR_INVALIDPARAM;
}

SsErrorCode CSsRoleSharer::GetAppList(SsAppWndInfo* pList, std::uint32_t* pdwCount) {
    return m_AppWndWin.GetAppList(pList, pdwCount);
}

SsErrorCode CSsRoleSharer::SH_SetSharingApp(SsWindow hWnd, std::uint32_t dwAction) {
    if (!m_pState) return SS_ERR_INVALIDPARAM;
    if (GetShareType() != SS_SHARE_TYPE_APP) {
        SS_INFO("E== CSsCtrl::SH_SetSharingApp... current type is not appsharing");
        return SS_ERR_INVALIDSTATE;
    }
    return m_AppWndWin.HandleSharingAppWnd(hWnd, dwAction);
}

SsErrorCode CSsRoleSharer::SetTransparentWindow(SsWindow hWnd, std::uint32_t dwAction) {
    return m_pState ? m_AppWndWin.HandleTransparentWindow(hWnd, dwAction) : SS_ERR_INVALIDPARAM;
}

SsErrorCode CSsRoleSharer::SetSharingDisplayIndex(std::uint32_t dwIndex) {
    const std::uint32_t dwOldIndex = std::exchange(m_dwMonitorIndex, dwIndex);
    SS_INFO("CSsRoleSharer::SetSharingDisplayIndex   dwDisplayIndex:" << dwIndex << ", m_dwMonitorIndex:"
                                                                      << m_dwMonitorIndex);
    if (!HasShare() || dwIndex == dwOldIndex) return VC_OK;

    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    CSsCapture::GetMonitorSize(dwIndex, dwWidth, dwHeight);
    if (m_dwCapShareType == SS_SHARE_TYPE_APP && dwWidth == m_dwMonitorWidth &&
        dwHeight == m_dwMonitorHeight) {
        SS_INFO("<== CSsRoleSharer::SetSharingDisplayIndex()...  Size No Change!.  dwWidth:"
                << dwWidth << ", dwHeight:" << dwHeight);
        return ResetCap();
    }
    Reset();
    return VC_OK;
}

SsErrorCode CSsRoleSharer::SetCameraInfo(const SsCameraInfo& stCamera) {
    SS_INFO("==>CSsRoleSharer::SetCameraInfo szCameraID: "
            << TextOf(stCamera.szCameraID) << ", szCameraName: " << TextOf(stCamera.szCameraName));
    const bool bNamed = stCamera.szCameraID[0] && stCamera.szCameraName[0];
    m_stCameraInfo = bNamed ? stCamera : SsCameraInfo{};
    return bNamed ? VC_OK : SS_ERR_INVALIDPARAM;
}

SsErrorCode CSsRoleSharer::HandleDisplayEvent(std::uint32_t dwEventID, std::uint32_t /*dwParam1*/,
                                              std::uint32_t /*dwParam2*/) {
    if (dwEventID != SS_DISPLAY_EVENT_SESSION && dwEventID != SS_DISPLAY_EVENT_DISPLAY) return VC_OK;
    CapMgr_OnMonitorInfoChange();
    return OnDisplayChange();
}

SsErrorCode CSsRoleSharer::OnDisplayChange() {
    if (HasShare()) return Reset();
    SS_INFO("<== CSsRoleSharer::OnDisplayChange()...  State Null.");
    return VC_OK;
}

SsErrorCode CSsRoleSharer::ResolutionChanged(std::uint32_t dwWidth, std::uint32_t dwHeight,
                                             std::uint32_t dwBitCount) {
    SS_INFO("CSsRoleSharer::ResolutionChanged...Width = " << dwWidth << ", Height = " << dwHeight
                                                          << ", BitCount =" << dwBitCount);
    CapMgr_DestroyMonitor();
    CapMgr_GenerateMonitor(dwWidth, dwHeight, dwBitCount);
    return Reset();
}

void CSsRoleSharer::RefreshShareStrategy() {
    const std::uint32_t dwCurrent = CSsSetting::GetInstance()->GetShareStrategy();
    const std::uint32_t dwBefore = CSsCapture::m_gdwShareStrategy.exchange(dwCurrent);
    SS_INFO("<== CSsRoleSharer::RefreshShareStrategy()...  dwBefore:" << dwBefore
                                                                      << ",dwCurrent:" << dwCurrent);
    CSsCapture::SetShareStrategy();
    if (!HasShare()) return SS_INFO("<== CSsRoleSharer::RefreshShareStrategy()...  State Null.");
    if (dwBefore == dwCurrent) return;
    Reset();
    Notify(SS_NOTIFY_CLASS_ADJUST, SS_ADJUST_STRATEGY_APPLIED);
}

SsErrorCode CSsRoleSharer::ViewCaptureUpdataData(std::uint32_t dwWord1, std::uint32_t dwWord2,
                                                 std::uint32_t dwWord3, std::uint32_t dwWord4,
                                                 std::uint32_t dwWord5, std::uint32_t dwWord6) {
    if (!m_pCap) return SS_FAIL(SS_ERR_INVALIDSTATE, " CSsRoleSharer::ViewCaptureUpdataData  m_pCap == NULL");
    m_pCap->ViewCaptureUpdataData(dwWord1, dwWord2, dwWord3, dwWord4, dwWord5, dwWord6);
    return VC_OK;
}

// The size at which the chosen monitor will be encoded.
void CSsRoleSharer::GetMonitorWidthAndHight(std::uint32_t& dwWidth, std::uint32_t& dwHeight) const {
    std::uint32_t dwMonitorWidth = 0;
    std::uint32_t dwMonitorHeight = 0;
    CSsCapture::GetMonitorSize(m_dwMonitorIndex, dwMonitorWidth, dwMonitorHeight);
    CSsCapture::CalcCapSize(dwMonitorWidth, dwMonitorHeight, dwWidth, dwHeight);
    SS_INFO("E== CSsRoleSharer::GetMonitorWidthAndHight dwWidth:" << dwWidth << ",dwHight:" << dwHeight
                                                                  << " monitorIndex: " << m_dwMonitorIndex);
}
