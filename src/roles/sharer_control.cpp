// Replaying the input of the viewer that has control.

#include "interaction/control/privilege.h"
#include "interaction/control/simulate.h"
#include "roles/sharer.h"
#include "roles/steps.h"
#include "t120/communication/h/core_pdus.h"
#include "t120/communication/h/input_pdus.h"

SsErrorCode CSsRoleSharer::InitSimulator() {
    if (!m_ssSinkCallBack) {
        return SS_FAIL(
            SS_ERR_INVALIDPARAM,
            "==E CSsRoleSharer::InitSimulator() m_ssSinkCallBack is NULL. iRet=" << SS_ERR_INVALIDPARAM);
    }
    return SS_CHECK(m_pSimulate->Init(m_ssSinkCallBack, this),
                    "==E CSsRoleSharer::InitSimulator() init simulate failed! iRet=");
}

SsErrorCode CSsRoleSharer::SendPDUReqPrivilege(std::uint32_t /*dwPrivilegeType*/,
                                               std::uint32_t /*dwHolderID*/) {
    SS_INFO("CSsRoleSharer::SendPDUReqPrivilege  Send Error!");
    return SS_ERR_REFUSED;
}

SsErrorCode CSsRoleSharer::OnReceiveRemoteControlPDU(std::uint16_t wSubType, std::uint32_t dwParam1,
                                                     std::uint32_t dwParam2) {
    SsErrorCode ret = VC_OK;
    if (wSubType == SHCORE_CMDPDU_RCCMD_GIVEUPCONTROL) {
        if (dwParam2 == m_MyNodeID) ret = SendPDUSetControler(dwParam1, SS_CONTROL_RELEASE, m_MyNodeID);
    } else if (wSubType == SHCORE_CMDPDU_RCCMD_REQUESTCONTROL) {
        SS_INFO("=== Receive SHCORE_CMDPDU_RCCMD_REQUESTCONTROL PDU! MyID:" << m_MyNodeID
                                                                            << ", nSessOwnerID:" << dwParam2);
        if (dwParam2 == m_MyNodeID) NotifyPrivilege(SS_CONTROL_REQUEST, dwParam1);
    } else if (wSubType > SHCORE_CMDPDU_RCCMD_NOTIFY) {
        ret = SS_ERR_INVALIDPARAM;
    }
    TrackRemoteControl(SS_TRACK_RECV, wSubType, dwParam1, dwParam2, ret);
    return ret;
}

// Takes control from that node or, for SS_NODE_NONE, from whoever has it. The peers are not told.
void CSsRoleSharer::ClearPrivilege(std::uint32_t dwControllerID) {
    SS_STEP(kSharerStop, 3, "clear privilege", "ControllerID:" << dwControllerID);
    SS_INFO("==> CSsRoleSharer::ClearPrivilege()...[Share] ");
    if (dwControllerID == SS_NODE_NONE) {
        if (!m_pPrivilege) return;
        dwControllerID = m_pPrivilege->GetControllerID();
        SS_INFO("==> CSsRoleSharer::ClearPrivilege()  nControllerID= " << dwControllerID);
        if (dwControllerID == SS_NODE_NONE) return;
    }
    // A node that does not have control has nothing to give up.
    const SsErrorCode ret = OnSetControlPrivilege(dwControllerID, SS_CONTROL_RELEASE);
    if (ret == VC_OK || ret == SS_ERR_REFUSED) {
        SS_INFO("<== CSsRoleSharer::ClearPrivilege() ClearPrivilege successued!!! iRet=" << ret);
    } else {
        SS_ERROR("<== CSsRoleSharer::ClearPrivilege() set control privilege failed! iRet=" << ret);
    }
}

void CSsRoleSharer::OnSetControler(std::uint32_t /*dwNodeID*/, std::uint32_t dwAction) {
    SS_INFO("CSsRoleSharer::OnSetControler. action: " << dwAction);
    if (dwAction == SS_CONTROL_GRANT) {
        ReleaseRemoteControlResources();  // control may be passing straight from another node
        m_ControlCursorPlayer.Start(this);
        m_ControlKeyPlayer.Start(this);
    } else {
        m_ControlCursorPlayer.Stop();
        m_ControlKeyPlayer.Stop();
    }
}

void CSsRoleSharer::ReleaseRemoteControlResources() {
    m_pSimulate->Uninit();
    SS_INFO("<== CSsRoleSharer::ReleaseRemoteControlResources() Successd");
}

SsErrorCode CSsRoleSharer::CheckController(std::uint32_t dwSrcID) const {
    if (!m_pPrivilege) return SS_ERR_INVALIDPARAM;
    return m_pPrivilege->IsController(dwSrcID) ? VC_OK : SS_ERR_REFUSED;
}

SsErrorCode CSsRoleSharer::OnReceiveKeyInputPDU(std::uint32_t dwSrcID, const std::uint8_t* pData,
                                                std::uint32_t dwLen) {
    SS_DETAIL("==> CSsRoleSharer::OnReceiveKeyInputPDU()... ");
    SS_TRY(CheckController(dwSrcID));
    CSsCoreKeyEventPDUSignal pdu;
    SS_TRY_LOG(pdu.Deserialize(pData, dwLen),
               "E== CSsRoleSharer::OnReceiveKeyInputPDU() : simulate keyboard action failed!, ret:");
    m_ControlKeyPlayer.FeedMessage(pdu);
    return VC_OK;
}

SsErrorCode CSsRoleSharer::OnReceiveMouseInputPDU(std::uint32_t dwSrcID, const std::uint8_t* pData,
                                                  std::uint32_t dwLen) {
    SsTraceScope scope("CSsRoleSharer::OnReceiveMouseInputPDU()", MC_TRACE_DETAIL);
    SS_TRY(CheckController(dwSrcID));
    CSsCoreMouseEventPDUSignal pdu;
    SS_TRY_LOG(
        pdu.Deserialize(pData, dwLen),
        "E== CSsRoleSharer::OnReceiveMouseInputPDU(): CSsCoreMouseEventPDUSignal  Deserialize failed!, ret:");
    const Scale scale = GetScale();
    m_ControlCursorPlayer.FeedMessage(pdu, scale.x, scale.y);
    return scope.Return(VC_OK, " iRet=");
}

void CSsRoleSharer::OnControlCursorPlay(const SsControlMouseEvent& stEvent) {
    SS_CHECK(m_pSimulate->OnReceiveMouseInputPDU(stEvent.dwFlags, stEvent.iX + m_displayOrgX,
                                                 stEvent.iY + m_displayOrgY, stEvent.dwData, /*iScale=*/1),
             "E== CSsRoleSharer::OnControlCursorPlay(): simulate mouse action failed!, ret:");
}

void CSsRoleSharer::OnControlKeyPlay(const SsControlKeyEvent& stEvent) {
    SS_CHECK(m_pSimulate->InputKeyboardData(stEvent.dwAction, stEvent.ucVirtualKey),
             "E== CSsRoleSharer::OnControlKeyPlay() : simulate keyboard action failed!, ret:");
}
