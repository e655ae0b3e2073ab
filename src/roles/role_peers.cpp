// The exchanges with peers that both roles have: hello, the host's own data, and who has control.

#include "interaction/control/privilege.h"
#include "roles/role.h"
#include "t120/communication/h/core_pdus.h"
#include "t120/communication/h/input_pdus.h"
#include "util/log.h"

// Announces this node to the others; the message is printed only if it was dispatched.
void CSsRole::SendHelloPdu() {
    CSsCoreUserJoinPDUSignal hello(m_MyNodeID);
    if (SS_CHECK(hello.Dispatche(m_pDispatcher.get()),
                 "<== CSsRole::SendHelloPdu(), Call Dispatche failed!  ret:") == VC_OK)
        hello.Print();
}

// An empty message is allowed: null data passes if dwLen is 0. A length of exactly
// SS_MAX_USER_DATA still passes, one byte more gives SS_ERR_INVALIDPARAM.
SsErrorCode CSsRole::SendUserDefineData(std::uint32_t dwDataType, std::uint32_t dwDstNodeID,
                                        const void* pData, std::uint32_t dwLen) {
    if (!m_pDispatcher) return SS_ERR_INVALIDPARAM;
    // The host's mistake, whatever the message would answer for it.
    if (dwLen > SS_MAX_USER_DATA || (!pData && dwLen != 0)) return SS_ERR_INVALIDPARAM;
    CSsCoreUserDefinePDUSignal message;
    SS_TRY(message.SetData(m_MyNodeID, dwDstNodeID, dwDataType, pData, dwLen));
    message.Dispatche(m_pDispatcher.get());
    return VC_OK;
}

SsErrorCode CSsRole::HandleUserDefineData(std::uint32_t dwSrcID, const std::uint8_t* pData,
                                          std::uint32_t dwLen) {
    CSsCoreUserDefinePDUSignal message;
    SS_TRY_LOG(message.Deserialize(pData, dwLen),
               "<== CSsRole::HandleUserDefineData(), Call Deserialize failed!  ret:");
    // The sender named inside the message must be the node it came from. A message from node 5
    // that names node 7 is refused before the host's callback sees it.
    if (message.m_SrcNodeID != dwSrcID) {
        SS_WARN("E== CSsRole::HandleUserDefineData() node " << dwSrcID << " claims to be "
                                                            << message.m_SrcNodeID);
        return SS_ERR_REFUSED;
    }
    message.Handle(m_ssSinkCallBack);
    return VC_OK;
}

// Checks the action, sends the command to the peers, and only then changes the local state, so a
// command that could not be sent leaves control as it was.
SsErrorCode CSsRole::SendPDUSetControler(std::uint32_t dwNodeID, std::uint32_t dwAction,
                                         std::uint32_t dwPeerID) {
    if (!m_pPrivilege) return SS_ERR_INVALIDPARAM;
    CSsCoreCmdPDUSignal command;
    // Does two things: it decides whether the action is allowed, and it fills in the command's
    // subtype. If it refuses, nothing is sent or tracked.
    SS_TRY(m_pPrivilege->CheckControlAction(dwNodeID, dwPeerID, dwAction, command.m_CmdSubType));
    command.m_CmdParam1 = dwNodeID;
    command.m_CmdParam2 = dwPeerID;

    SsErrorCode ret = command.Dispatche(m_pDispatcher.get());
    if (ret != VC_OK) {
        SS_RECORD_FAILURE("Dispatche CSsCoreCmdPDUSignal PDU failed");
    } else if (dwAction == SS_CONTROL_RELEASE) {
        // On a release the local change decides the result, whereas on a grant the result is that
        // of the redundancy signal sent afterwards.
        ret = OnSetControlPrivilege(dwNodeID, dwAction);
    } else if (dwAction == SS_CONTROL_GRANT) {
        OnSetControlPrivilege(dwNodeID, dwAction);
        ret = CSsSharerCtrlCapPDUSignal(SS_CTRL_CAP_REDUNDANCY).Dispatche(m_pDispatcher.get());
        SS_INFO("CSsRole::SendPDUSetControler. Enable redundancy.");
    }
    // Reached after a failed dispatch too, so the tracker also gets the failures, with the text
    // recorded above.
    TrackRemoteControl(SS_TRACK_SEND, command.m_CmdSubType, dwNodeID, dwPeerID, ret);
    return ret;
}

// The order matters: the privilege object must accept the change first, then the role adapts, and
// the host is told last, when the new state is already in force. A refusal in the first step
// leaves the rest undone.
SsErrorCode CSsRole::OnSetControlPrivilege(std::uint32_t dwNodeID, std::uint32_t dwAction) {
    if (!m_pPrivilege) return SS_ERR_INVALIDPARAM;
    SS_TRY(m_pPrivilege->OnSetControlPrivilege(dwNodeID, dwAction));
    OnSetControler(dwNodeID, dwAction);
    if (dwAction == SS_CONTROL_RELEASE) ReleaseRemoteControlResources();
    NotifyPrivilege(dwAction, dwNodeID);
    return VC_OK;
}

void CSsRole::NotifyPrivilege(std::uint32_t dwAction, std::uint32_t dwNodeID) const {
    // Passes the address of the parameter, which is valid only during this call; a receiver that
    // needs the node ID later has to copy it.
    Notify(SS_NOTIFY_CLASS_SHARE_NOTIFY, SS_NOTIFY_PRIVILEGE, SS_PRIVILEGE_CONTROL, dwAction, &dwNodeID,
           sizeof dwNodeID);
}

SsErrorCode CSsRole::SendPDURemoteControl(CSsSessionSignal& signal) {
    if (!m_pDispatcher)
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsRole::SendPDURemoteControl. m_Dispatcher is Null. ");
    return signal.Dispatche(m_pDispatcher.get());
}
