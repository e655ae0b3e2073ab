/*
 * Covers the life of the sharing role from construction to the end of its tasks, and sends each
 * task to its loop. Init sets up the base and then the input simulator. RoleInit stores the token
 * holder and returns to a blank state through InitOption, while RoleChange stops the share. Once
 * started, the tasks enter through HandleTask, so they must have ended before the object's members
 * go.
 */
#include "roles/sharer.h"

#include "component/services/setting.h"
#include "interaction/annotation/anno_wnd.h"
#include "interaction/control/simulate_win.h"
#include "interaction/cursor/cursor_win.h"
#include "media/codec/encoder.h"
#include "platform/capture/capture_manager.h"
#include "util/log.h"

CSsRoleSharer::CSsRoleSharer(std::uint32_t dwDevOs)
    : CSsRole("CSsRoleSharer", dwDevOs),
      m_dwMonitorIndex(CapMgr_GetPrimaryMonitorIndex()),
      m_pSimulate(std::make_unique<CSsSimulateWin>()),
      m_pCursor(std::make_unique<CSsCursorWin>()),
      m_pAnnoWnd(std::make_unique<CSsAnnoWnd>()) {}

// Rendering has a state of its own, so both are cleared before the wait, which has no time limit.
// It has to happen here, not in the base class: by then this class's members, which the tasks use,
// would be gone.
CSsRoleSharer::~CSsRoleSharer() {
    m_dwTaskState = SS_TASK_STATE_NULL;
    m_dwTaskStateRender = SS_TASK_STATE_NULL;
    JoinTasks();
}

SsErrorCode CSsRoleSharer::Init(SsNotifyCallback pfnCallback, std::uint32_t dwMyNodeID,
                                CSsNetwork* pNetwork) {
    CSsRole::Init(pfnCallback, dwMyNodeID, pNetwork);
    const SsErrorCode ret =
        SS_CHECK(InitSimulator(), "==> CSsRoleSharer::Init()  initialize simulator failed iRet=");
    SS_INFO("<== CSsRoleSharer::Init()   ret:" << ret << ", m_pDispatcher:" << m_pDispatcher);
    return ret;
}

void CSsRoleSharer::UserJoin(const SsUserJoinInfo& /*user*/) {
    const SsTraceScope scope("CSsRoleSharer::UserJoin()... ");
}

void CSsRoleSharer::UserLeave(const SsUserJoinInfo& user) {
    // SS_NODE_NONE names no participant, so there is no privilege to take back.
    if (user.dwNodeId == SS_NODE_NONE) return;
    SS_CHECK(OnUserLeave(user.dwNodeId), "<== CSsRoleSharer::UserLeave()... call OnUserLeave Failed iRet:");
}

SsErrorCode CSsRoleSharer::OnUserJoin(std::uint32_t dwNodeID) {
    SS_INFO("=== CSsRoleSharer::OnUserJoin() NodeID:" << dwNodeID);
    return VC_OK;
}

SsErrorCode CSsRoleSharer::OnUserLeave(std::uint32_t dwNodeID) {
    SS_INFO("=== CSsRoleSharer::OnUserLeave() NodeID:" << dwNodeID);
    // A node that has left must not go on holding control.
    ClearPrivilege(dwNodeID);
    return VC_OK;
}

SsErrorCode CSsRoleSharer::RoleChange() {
    SsTraceScope scope("CSsRoleSharer::RoleChange()...  ");
    // Stops without a signal to the others. The result is kept across the encode type reset, whose
    // own outcome does not count.
    const SsErrorCode ret = Stop(/*bSendSignal=*/false);
    ReSetEncodeType();
    return scope.Return(ret);
}

SsErrorCode CSsRoleSharer::RoleInit(std::uint32_t dwHolderType, std::uint32_t dwHolderID) {
    SsTraceScope scope("CSsRoleSharer::RoleInit()...  ");
    SetTokenHolder(dwHolderType, dwHolderID);
    return scope.Return(SS_CHECK(InitOption(), "<== CSsRoleSharer::Start(), Call InitOption failed!  ret:"));
}

SsErrorCode CSsRoleSharer::InitOption() {
    SetMajorState(SS_MAJOR_STATE_NULL);
    // A failure here is only logged; the result of InitOption is that of the window list.
    SS_CHECK(ReSetEncodeType(), "E== CSsRoleSharer::InitOption ReSetEncodeType failed iRet:");
    return SS_CHECK(m_AppWndWin.InitList(), "E== CSsRoleSharer::InitOption ClearAppList failed iRet:");
}

SsErrorCode CSsRoleSharer::CallBackCapbility() {
    return NotifyCapability(SS_CAP_SHARING);
}

SsErrorCode CSsRoleSharer::GetShareEncodeParams(SsEncodeParams* pParams) const {
    const CSsSetting& setting = *CSsSetting::GetInstance();
    const SsCodecType eSetCodecType = setting.GetPropCodecType();
    SS_INFO("CSsRoleSharer::GetShareEncodeParams... eSetCodecType:" << eSetCodecType);
    return setting.GetEncodeParams(eSetCodecType, pParams);
}

// Adds the two loops of this role and leaves other types, decoding among them, to the base class.
// As there, true comes back only after the loop has ended.
std::uint32_t CSsRoleSharer::HandleTask(SsTaskType dwTaskType) {
    switch (dwTaskType) {
        case SS_TASK_ENCODE:
            EncodeTask();
            return true;
        case SS_TASK_RENDER:
            RenderTask();
            return true;
        default:
            return CSsRole::HandleTask(dwTaskType);
    }
}
