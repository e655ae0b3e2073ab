// What other nodes say. The conference vouches for a message's sender; anything inside it is only a claim.

#include "component/ctrl_entry.h"
#include "t120/communication/h/core_pdus.h"
#include "t120/communication/h/cursor_pdus.h"
#include "t120/communication/h/input_pdus.h"
#include "t120/communication/h/private_media.h"

namespace {

// Only a warning: what a former sharer had sent may still arrive after the token has moved.
SsErrorCode RefuseSender(std::uint8_t bType, std::uint32_t dwSrcId) {
    SS_WARN("E== CSsCtrl::OnReceiveSessionData, node " << dwSrcId << " may not send bType = " << bType);
    return SS_ERR_REFUSED;
}

template <class Pdu>
SsErrorCode ReadAndHandle(CSsRole& role, SsErrorCode (CSsRole::*pfnHandle)(const Pdu&),
                          const std::uint8_t* pData, std::uint32_t dwLen) {
    Pdu pdu;
    SS_TRY(pdu.Deserialize(pData, dwLen));
    return (role.*pfnHandle)(pdu);
}

}  // namespace

SsErrorCode CSsCtrl::OnReceiveSessionData(std::uint32_t dwSrcID, const std::uint8_t* pData,
                                          std::uint32_t dwLen, std::uint32_t bKey,
                                          std::uint8_t ucPacketType) {
    return Enter([&] {
        if (ucPacketType == SS_PACKET_TOP_MS) {
            OnRecvTopMsMsg(pData, dwLen);
            return VC_OK;
        }
        if (!pData || !m_pRole) return SS_ERR_INVALIDPARAM;
        const SsErrorCode ret = OnHandleSessionData6X(dwSrcID, pData, dwLen, bKey != 0);
        return CSsSessionSignal::ReadType(pData, dwLen) == SS_PDU_CTRL_CAP ? ret : VC_OK;
    });
}

SsErrorCode CSsCtrl::OnHandleSessionData6X(std::uint32_t dwSrcId, const std::uint8_t* pData,
                                           std::uint32_t dwLen, bool bKey) {
    const std::uint8_t bType = CSsSessionSignal::ReadType(pData, dwLen);
    SS_DETAIL("CSsCtrl::OnHandleSessionData6X, bType = " << bType << ", dwLenf = " << dwLen
                                                         << ", bKey = " << bKey << ", dwSrcId = " << dwSrcId);
    CSsRole& role = *m_pRole;
    switch (bType) {
        case SS_PDU_COMBO:
        case SS_PDU_CURSOR_MOVE:
        case SS_PDU_CURSOR_BITMAP:
        case SS_PDU_CTRL_CAP:
            return SpeaksForHolder(dwSrcId) ? HandleSharerPdu(bType, pData, dwLen, bKey)
                                            : RefuseSender(bType, dwSrcId);
        case SS_PDU_KEY_EVENT:
            return role.OnReceiveKeyInputPDU(dwSrcId, pData, dwLen);
        case SS_PDU_MOUSE_EVENT:
            return role.OnReceiveMouseInputPDU(dwSrcId, pData, dwLen);
        case SS_PDU_COMMAND:
            return HandleCoreCmdPdu(dwSrcId, pData, dwLen);
        case SS_PDU_HELLO:
            return HandleUserJoinPdu(dwSrcId, pData, dwLen);
        case SS_PDU_KEY_FRAME:
            return role.OnReceiveKeyFramePDU(pData, dwLen);
        case SS_PDU_USER_DEFINE:
            return role.HandleUserDefineData(dwSrcId, pData, dwLen);
        default:
            return VC_OK;
    }
}

// A relayed or anonymous share has no one node that it must come from.
bool CSsCtrl::SpeaksForHolder(std::uint32_t dwSrcId) const {
    const SsTokenHolder holder = m_Token.GetHolder();
    if (holder.eUserType == SS_USER_TYPE_RELAYED || holder.dwHolderID == SS_NODE_ANY) return true;
    return holder.dwHolderID != SS_NODE_NONE && holder.dwHolderID == dwSrcId;
}

SsErrorCode CSsCtrl::HandleSharerPdu(std::uint8_t bType, const std::uint8_t* pData, std::uint32_t dwLen,
                                     bool bKey) {
    CSsRole& role = *m_pRole;
    if (bType == SS_PDU_CURSOR_MOVE)
        return ReadAndHandle(role, &CSsRole::OnReceiveMouseMovePDU, pData, dwLen);
    if (bType == SS_PDU_CURSOR_BITMAP)
        return ReadAndHandle(role, &CSsRole::OnReceiveCursorShapePDU, pData, dwLen);
    if (bType == SS_PDU_CTRL_CAP) return ReadAndHandle(role, &CSsRole::OnRecieveCtrlCapPDU, pData, dwLen);

    SS_DETAIL("CSsCtrl::OnHandleSessionData6X, receive combo pdu");
    CSsPrivateCodecMedia frame;
    SS_TRY(frame.DeserializeWithKey(pData, dwLen, bKey));
    return frame.Handle(&role);
}

SsErrorCode CSsCtrl::HandleCoreCmdPdu(std::uint32_t dwSrcId, const std::uint8_t* pData, std::uint32_t dwLen) {
    CSsCoreCmdPDUSignal command;
    SS_TRY(command.Deserialize(pData, dwLen));
    if (command.m_CmdMajorType != SS_CMD_MAJOR_REMOTE_CONTROL) return SS_ERR_INVALIDPARAM;

    switch (command.m_CmdSubType) {
        case SHCORE_CMDPDU_RCCMD_GIVEUPCONTROL:
        case SHCORE_CMDPDU_RCCMD_REQUESTCONTROL:
            if (command.m_CmdParam1 != dwSrcId) return RefuseSender(SS_PDU_COMMAND, dwSrcId);
            break;
        case SHCORE_CMDPDU_RCCMD_GRANTCONTROL:
        case SHCORE_CMDPDU_RCCMD_RELEASECONTROL:
        case SHCORE_CMDPDU_RCCMD_NOTIFY:
            if (!SpeaksForHolder(dwSrcId)) return RefuseSender(SS_PDU_COMMAND, dwSrcId);
            break;
        default:
            break;
    }
    return m_pRole.load()->OnReceiveRemoteControlPDU(command.m_CmdSubType, command.m_CmdParam1,
                                                     command.m_CmdParam2);
}

SsErrorCode CSsCtrl::HandleUserJoinPdu(std::uint32_t dwSrcId, const std::uint8_t* pData,
                                       std::uint32_t dwLen) {
    CSsCoreUserJoinPDUSignal hello;
    SS_TRY(hello.Deserialize(pData, dwLen));
    hello.Print();
    if (hello.m_NewUserID != dwSrcId) return RefuseSender(SS_PDU_HELLO, dwSrcId);

    m_UserMgr.UpdateUserVersion(hello.m_NewUserID, hello.GetProtocolVersion());
    m_pRole.load()->SetHaveOldTypeUser(m_UserMgr.ExitOldTypeUser());
    return VC_OK;
}
