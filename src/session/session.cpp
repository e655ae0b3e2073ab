/*
 * Turns the component's calls into requests to the conference and hands the conference's callbacks
 * to the component. A successful join is reported in two stages: the session's confirmation and
 * the readiness of the RTP socket set separate flags, and OnJoinCfm goes out once both are set.
 * Messages enter through on_session_msg, which sorts them by id to the handlers for user data,
 * channels, edits and the registry. A callback reaches the component through a CtrlCall, and the
 * count of these under m_lock tells Detach when the component is no longer in use.
 */
#include "session/session.h"

#include "platform/conference/requests.h"
#include "screenshare/component.h"
#include "session/session_log.h"

namespace {

constexpr std::uint8_t kScreenShareSessionType = 5;

}  // namespace

MC_Ref<CSsSession> CSsSession::Create(MC_Conference* pConf, IComponentAS* pSSCtrl) {
    return MC_Ref<CSsSession>(new CSsSession(pConf, pSSCtrl));
}

CSsSession::CSsSession(MC_Conference* pConf, IComponentAS* pSSCtrl)
    : MC_Session(pConf), m_pVezo(pConf), m_pSSCtrl(pSSCtrl) {}

void CSsSession::Detach() {
    std::unique_lock lock(m_lock);
    // Cleared before the wait, so that a CtrlCall which begins during it gets null and makes no
    // call. With one call running the count is 1, and the wait lasts until that call's destructor
    // brings it to 0.
    m_pSSCtrl = nullptr;
    m_ctrlCallEnded.wait(lock, [this] { return m_dwCtrlCalls == 0; });
}

// Pointer and count are taken under one lock, so Detach either finds this call counted and waits
// for it, or has cleared the pointer already. A null pointer is counted too, because the
// destructor subtracts 1 in either case.
CSsSession::CtrlCall::CtrlCall(CSsSession& session) : m_session(session) {
    const std::lock_guard lock(m_session.m_lock);
    m_pCtrl = m_session.m_pSSCtrl;
    ++m_session.m_dwCtrlCalls;
}

CSsSession::CtrlCall::~CtrlCall() {
    const std::lock_guard lock(m_session.m_lock);
    --m_session.m_dwCtrlCalls;
    // Sent with the lock still held: Detach cannot return, and let the session be dropped, before
    // the notification is done.
    m_session.m_ctrlCallEnded.notify_all();
}

// ---- Requests

SsErrorCode CSsSession::JoinSession(MC_Conference* /*pConf*/, std::uint8_t sess_id, std::uint8_t sess_flag,
                                    std::uint8_t sess_info_length, const std::uint8_t* sess_info) {
    // Stored first: the confirmation, and the first send with it, can come before the request returns.
    m_sess_id = sess_id;
    return SS_CHECK(
        join_request(sess_id, kScreenShareSessionType, sess_flag, sess_info_length, sess_info, false),
        "CSsSession::JoinSession()... join_request failed!!! nRet = ");
}

void CSsSession::ExitSession() {
    SS_CHECK(leave_request(), "=== CSsSession::ExitSession()... leave_request failed!!! nRet = ");
}

// Answers 0 both without a conference and for a node that has no user record.
std::uint32_t CSsSession::GetUserIDByNode(std::uint32_t dwNodeID) {
    const auto record = m_pVezo ? m_pVezo->get_user_record(dwNodeID) : std::nullopt;
    return record ? record->user_id : 0;
}

std::uint32_t CSsSession::GetNodeID() {
    return m_pVezo ? m_pVezo->get_node_id() : 0;
}

std::uint32_t CSsSession::GetTopMSNodeID() {
    return m_pVezo ? m_pVezo->get_top_ms_node_id() : 0;
}

std::uint32_t CSsSession::GetVezoWord() {
    return m_pVezo ? m_pVezo->get_conference_id() : 0;
}

void CSsSession::SetEnableRtpEncrypt(bool bEnable) {
    if (m_pVezo) m_pVezo->set_rtp_encrypt(bEnable);
}

SsErrorCode CSsSession::SendData(std::uint8_t ucDataType, const std::uint8_t* pData, std::uint16_t wLen) {
    send_rtp_data_req(static_cast<_MSP_Data_Type>(ucDataType), pData, wLen);
    return VC_OK;
}

SsErrorCode CSsSession::SendMspMsg(std::uint8_t ucMsgType, const std::uint8_t* pData, std::uint16_t wLen) {
    send_message_to_msp_req(ucMsgType, pData, wLen);
    return VC_OK;
}

SsErrorCode CSsSession::SendSessionData(std::uint32_t dwDestNodeId, bool bReliable, std::uint32_t ePriority,
                                        const std::uint8_t* pData, std::uint32_t dwLen,
                                        std::uint32_t dwDataID, bool bKey, std::uint8_t ucPacketType) {
    const int iErr =
        imcc_send_data_request_ex(get_conference_handle(), dwDestNodeId, m_sess_id, ePriority, 0, bReliable,
                                  bKey, ucPacketType, 0, 0, 0, pData, dwLen, dwDataID);
    SS_DETAIL("=== CSsSession::SendSessionData() dwDestNodeId:"
              << dwDestNodeId << ", m_sess_id:" << m_sess_id << ", bKey:" << bKey << ", dwLen:" << dwLen
              << ", dwDataID:" << dwDataID << ", ePriority:" << ePriority << ", bReliable:" << bReliable
              << ", ucPacketType:" << ucPacketType << ", iErr:" << iErr);
    // The result of the request goes only to the log; the caller gets VC_OK in either case.
    return VC_OK;
}

// ---- Callbacks

void CSsSession::on_session_create_cfm(int result) {
    SS_T120(MC_TRACE_NORMAL, "CSsSession::on_session_create_cfm... result:" << result);
    if (result == MC_OK) m_bReady = true;
}

void CSsSession::on_session_join_cfm(int result) {
    SS_T120(MC_TRACE_NORMAL, "CSsSession::on_session_join_cfm... result:" << result);
    if (result == MC_OK) {
        m_bReady = true;
        ReportJoinOnceReady();
    } else {
        // Set on failure too. The socket may become ready later, and with m_bReady left over from
        // the creation, ReportJoinOnceReady would then report a success after the failure.
        m_bNotifyJoinCfm = true;
        if (const CtrlCall ctrl{*this}) ctrl->OnJoinCfm(result);
    }
}

void CSsSession::on_rtp_ready_ind() {
    SS_T120(MC_TRACE_NORMAL, "CSsSession::on_rtp_ready_ind...");
    m_bUdpSocketReady = true;
    ReportJoinOnceReady();
}

// Called by the join confirmation and by the socket's readiness; whichever comes last makes the
// report. If the socket is ready first and m_bReady is still false, that call returns, and the
// confirmation then finds both flags set and reports VC_OK. Further calls stop at
// m_bNotifyJoinCfm.
void CSsSession::ReportJoinOnceReady() {
    if (!m_bReady || !m_bUdpSocketReady || m_bNotifyJoinCfm) return;
    m_bNotifyJoinCfm = true;
    if (const CtrlCall ctrl{*this}) ctrl->OnJoinCfm(VC_OK);
}

void CSsSession::on_session_terminate_ind(int reason) {
    SS_T120(MC_TRACE_NORMAL, "CSsSession::on_session_terminate_ind... reason:" << reason);
    if (const CtrlCall ctrl{*this}) ctrl->OnTerminateInd(reason);
}

void CSsSession::on_session_terminate_notify() {
    SS_T120(MC_TRACE_NORMAL, "CSsSession::on_session_terminate_notify...");
    if (const CtrlCall ctrl{*this}) ctrl->OnTerminateInd(0);
}

void CSsSession::on_msp_message_ind(std::uint8_t type, const std::uint8_t* data, std::uint16_t length) {
    if (const CtrlCall ctrl{*this}) ctrl->OnReceiveMspMsg(type, data, length);
}

void CSsSession::on_msp_data_ind(std::uint8_t type, const std::uint8_t* data, std::uint16_t length) {
    if (const CtrlCall ctrl{*this}) ctrl->OnReceiveMspData(type, data, length);
}

void CSsSession::on_session_msg(std::uint32_t message_id, const MC_Message* message) {
    // Comes before the null check because its handler logs a missing message itself.
    if (message_id == MC_MSG_USER_DATA_IND) {
        return handle_msg_user_data_ind(static_cast<const MC_Msg_User_Data*>(message));
    }
    if (!message) return;
    if (message_id == MC_MSG_CHANNEL_JOIN_CFM) {
        HandleChannelJoinCfm(static_cast<const MC_Msg_Channel_Join&>(*message));
    } else if (message_id == MC_MSG_EDIT_UPDATE_IND) {
        // Needs no m_pVezo here, as HandleEditUpdateInd tests it. The registry handlers use
        // m_pVezo untested and rely on the condition below.
        HandleEditUpdateInd(static_cast<const MC_Msg_Edit_Update&>(*message));
    } else if (m_pVezo) {
        HandleRegistryMsg(message_id, *message);
    }
}

void CSsSession::handle_msg_user_data_ind(const MC_Msg_User_Data* pMsg) {
    if (!pMsg) return SS_T120(MC_TRACE_ERROR, "handle_msg_user_data_ind... msg is Null.");
    if (const CtrlCall ctrl{*this}) {
        ctrl->OnReceiveSessionData(pMsg->src_node_id, pMsg->data.data(),
                                   static_cast<std::uint32_t>(pMsg->data.size()), pMsg->key != 0,
                                   pMsg->packet_type);
    }
}
