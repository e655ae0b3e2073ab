// The private channel, which carries the frames of the screen codec.

#include "platform/conference/requests.h"
#include "session/session.h"
#include "session/session_log.h"

SsErrorCode CSsSession::JoinPrivateChannel() {
    const std::lock_guard lock(m_lock);
    if (m_nPrivateCodeChannel.bChannelJoinSuccess) return VC_OK;
    SS_TRY(JoinChannelInter(m_nPrivateCodeChannel.nChannelId));
    // Set under the same lock that HandleChannelJoinCfm takes, so a confirmation that arrives at
    // once waits and then finds the flag. Were the flag missing, the confirmation would be ignored
    // and SendDataPrivateChannel would go on dropping frames.
    m_nPrivateCodeChannel.bJoinRequested = true;
    return VC_OK;
}

SsErrorCode CSsSession::LeavePrivateChannel() {
    const std::lock_guard lock(m_lock);
    if (!m_nPrivateCodeChannel.bChannelJoinSuccess) return VC_OK;
    SS_TRY(LeaveChannelInter(m_nPrivateCodeChannel.nChannelId));
    m_nPrivateCodeChannel.bJoinRequested = false;
    m_nPrivateCodeChannel.bChannelJoinSuccess = false;
    return VC_OK;
}

SsErrorCode CSsSession::JoinChannelInter(std::uint8_t nChannelId) {
    // The id arrives with the announcement handled in AddPeerObject. Until then a join ends here
    // with SS_ERR_CHANNEL, and the caller has to try again later.
    if (nChannelId == 0) {
        return SS_FAIL(SS_ERR_CHANNEL, "=E== CSsSession::JoinChannelInter. Invalid Channel: " << nChannelId);
    }
    if (const int iErr = imcc_channel_join_request(get_conference_handle(), nChannelId)) {
        return SS_FAIL(SS_ERR_CHANNEL, "=E== CSsSession::JoinChannelInter. Join Channel: "
                                           << nChannelId << " failed! Error:" << iErr);
    }
    SS_INFO("=== CSsSession::JoinChannelInter. Join Channel: " << nChannelId << " success!");
    return VC_OK;
}

SsErrorCode CSsSession::LeaveChannelInter(std::uint8_t nChannelId) {
    if (const int iErr = imcc_channel_leave_request(get_conference_handle(), nChannelId)) {
        return SS_FAIL(SS_ERR_CHANNEL, "=E== CSsSession::LeaveChannelInter. Leave Channel: "
                                           << nChannelId << " failed! Error:" << iErr);
    }
    return VC_OK;
}

// The confirmation of a repeated join may come after the leave. Taken for a join, it would keep the next
// real one from being sent.
void CSsSession::HandleChannelJoinCfm(const MC_Msg_Channel_Join& msg) {
    if (msg.result != MC_OK) return SS_ERROR("E== CSsSession::HandleChannelJoinCfm. fail!");
    const std::lock_guard lock(m_lock);
    // Example with channel 7: joined twice, confirmed once, then left. The second confirmation
    // finds bJoinRequested false and is ignored, so the next JoinPrivateChannel sends a request
    // instead of returning VC_OK at once.
    if (msg.channel_id == m_nPrivateCodeChannel.nChannelId && m_nPrivateCodeChannel.bJoinRequested) {
        m_nPrivateCodeChannel.bChannelJoinSuccess = true;
    }
}

SsErrorCode CSsSession::SendDataPrivateChannel(std::uint32_t dwDestNodeId, bool bReliable,
                                               std::uint32_t ePriority, const std::uint8_t* pData,
                                               std::uint32_t dwLen, std::uint32_t dwDataID, bool bKey) {
    std::unique_lock lock(m_lock);
    // A copy, so that the send below runs without the lock and still uses an id and a state from
    // the same moment.
    const PrivateChannel channel = m_nPrivateCodeChannel;
    lock.unlock();

    // Until the join is confirmed the frame is dropped. The caller gets VC_OK all the same, so
    // only the log shows it.
    if (!channel.bChannelJoinSuccess || channel.nChannelId == 0) {
        return SS_FAIL(
            VC_OK,
            "CSsSession::SendDataPrivateChannel, m_nPrivateCodeChannel.bChannelJoinSuccess is false "
            "or channelID is 0; nChannelId:"
                << channel.nChannelId);
    }
    return imcc_send_data_request_ex(get_conference_handle(), dwDestNodeId, channel.nChannelId, ePriority, 0,
                                     bReliable, bKey, SS_PACKET_PRIVATE, 0, 0, 0, pData, dwLen, dwDataID);
}
