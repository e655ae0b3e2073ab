#include "roles/viewer.h"

#include "component/services/setting.h"
#include "interaction/control/controller_win.h"
#include "interaction/cursor/cursor_player.h"
#include "media/capture/capture.h"
#include "media/codec/decoder.h"
#include "platform/capture/capture_manager.h"
#include "util/log.h"

CSsRoleViewer::CSsRoleViewer(std::uint32_t dwDevOs)
    : CSsRole("CSsRoleViewer", dwDevOs),
      m_pController(std::make_unique<CSsControllerWin>()),
      m_pCursorPlayer(std::make_unique<CSsCursorPlayer>()) {}

CSsRoleViewer::~CSsRoleViewer() {
    m_dwTaskState = SS_TASK_STATE_NULL;
    JoinTasks();
}

SsErrorCode CSsRoleViewer::Init(SsNotifyCallback pfnCallback, std::uint32_t dwMyNodeID,
                                CSsNetwork* pNetwork) {
    CSsRole::Init(pfnCallback, dwMyNodeID, pNetwork);
    return SS_CHECK(m_pController->Init(), "CSsRoleViewer::Init() m_pController initialize failed! iRet=");
}

SsErrorCode CSsRoleViewer::OnUserJoin(std::uint32_t dwNodeID) {
    SS_INFO("=== CSsRoleViewer::OnUserJoin() NodeID:" << dwNodeID);
    return VC_OK;
}

SsErrorCode CSsRoleViewer::OnUserLeave(std::uint32_t dwNodeID) {
    SS_INFO("=== CSsRoleViewer::OnUserLeave() NodeID:" << dwNodeID);
    return VC_OK;
}

SsErrorCode CSsRoleViewer::RoleChange() {
    if (!HasShare()) {
        SS_INFO("=== CSsRoleViewer::RoleChange() SS_MAJOR_STATE_NULL");
        return VC_OK;
    }
    const SsErrorCode ret =
        SS_CHECK(StopView(), "<== CSsRoleViewer::RoleChange(), Call StopView failed!  ret:");
    ClearPrivilege(SS_NODE_NONE);
    // First, or the host would be told that the view which has just ended still runs.
    SetMajorState(SS_MAJOR_STATE_NULL);
    CallBackCapbility();
    return ret;
}

SsErrorCode CSsRoleViewer::RoleInit(std::uint32_t dwHolderType, std::uint32_t dwHolderID) {
    SetTokenHolder(dwHolderType, dwHolderID);
    return InitOption();
}

SsErrorCode CSsRoleViewer::InitOption() {
    SetMajorState(SS_MAJOR_STATE_NULL);
    return VC_OK;
}

SsErrorCode CSsRoleViewer::Stop(bool /*bSendSignal*/) {
    if (!m_pState) return SS_ERR_REFUSED;
    // The share may go on without this node; only the sharer can let go of what is still pressed there.
    if (HoldsControl()) SendPDUSetControler(m_MyNodeID, SS_CONTROL_RELEASE, GetStateInfo().dwSenderID);
    return OnRecvStopView();
}

SsErrorCode CSsRoleViewer::HandleDisplayEvent(std::uint32_t dwEventID, std::uint32_t /*dwParam1*/,
                                              std::uint32_t /*dwParam2*/) {
    SS_INFO("==> CSsRoleViewer::HandleDisplayEvent()...[Share] eEventID:" << dwEventID);
    if (dwEventID == SS_DISPLAY_EVENT_SESSION || dwEventID == SS_DISPLAY_EVENT_DISPLAY)
        CapMgr_OnMonitorInfoChange();
    return VC_OK;
}

SsErrorCode CSsRoleViewer::CallBackCapbility() {
    return NotifyCapability(SS_CAP_VIEWING);
}

void CSsRoleViewer::RefreshShareStrategy() {
    CSsCapture::m_gdwShareStrategy = CSsSetting::GetInstance()->GetShareStrategy();
    CSsCapture::SetShareStrategy();
}

std::uint32_t CSsRoleViewer::HandleTask(SsTaskType dwTaskType) {
    if (dwTaskType != SS_TASK_RENDER) return CSsRole::HandleTask(dwTaskType);
    RenderTask();
    return true;
}

SsErrorCode CSsRoleViewer::Start() {
    return SS_FAIL(SS_ERR_REFUSED, "=== CSsRoleViewer::Start... ");
}

SsErrorCode CSsRoleViewer::Reset() {
    return SS_FAIL(SS_ERR_REFUSED, "=== CSsRoleViewer::Reset... ");
}

SsErrorCode CSsRoleViewer::BeginAnno() {
    return SS_FAIL(SS_ERR_REFUSED, "=== CSsRoleViewer::BeginAnno()... ");
}

SsErrorCode CSsRoleViewer::EndAnno(bool /*bSendSignal*/) {
    return SS_FAIL(SS_ERR_REFUSED, "=== CSsRoleViewer::EndAnno()... ");
}
