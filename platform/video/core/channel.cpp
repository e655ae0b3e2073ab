/*
 * Routes packets into a decoder channel and sends an encoder channel's packets out through its
 * callback. Input hands each packet to the derived class's OnRtp or OnRtcp with mutex_ held, and
 * what those report through Notify runs under the same lock. The setters take that lock too and it
 * is not recursive, so a callback must not call them on its own channel.
 */
#include "platform/video/core/channel.h"

#include "platform/video/rtp/timing.h"

namespace video {

QOR_V_Result DecoderChannel::Input(rtcp::Bytes packet, bool is_rtcp) {
    const std::lock_guard lock(mutex_);
    if (!running_) return QOR_V_ERR_STATE;
    if (!is_rtcp) return OnRtp(packet, Clock::now());

    const auto compound = rtcp::Parse(packet);
    if (!compound) return QOR_V_ERR_PARAM;
    OnRtcp(*compound, Clock::now());
    return QOR_V_OK;
}

void DecoderChannel::SetMessageCallback(QOR_V_Message message, Callback<QOR_V_MsgCallback> callback) {
    const std::lock_guard lock(mutex_);
    message_callbacks_[message] = callback;
}

void DecoderChannel::SetPictureHook(Callback<QOR_V_HookCallback> hook) {
    const std::lock_guard lock(mutex_);
    picture_hook_ = hook;
}

void DecoderChannel::Notify(QOR_V_Message message, const void* data) const {
    // Looked up with find, so a message without a callback is dropped and adds no entry.
    const auto found = message_callbacks_.find(message);
    if (found != message_callbacks_.end()) found->second(message, data);
}

void EncoderChannel::SetPacketCallback(Callback<QOR_V_PacketCallback> callback) {
    const std::lock_guard lock(mutex_);
    packet_callback_ = callback;
}

void EncoderChannel::SetRtcpParams(const QOR_V_RtcpParams& params) {
    const std::lock_guard lock(mutex_);
    rtcp_params_ = params;
}

void EncoderChannel::SendRtp(rtcp::Bytes packet, bool is_key_frame) const {
    packet_callback_(/*is_rtcp=*/false, packet.data(), static_cast<std::uint32_t>(packet.size()),
                     is_key_frame);
}

void EncoderChannel::SendRtcp(rtcp::Compound compound, std::uint32_t ssrc, Time now) {
    compound.ssrc = ssrc;
    compound.cname = CnameOf(ssrc);
    const std::vector<std::uint8_t> packet = rtcp::Build(compound);
    // Set for whatever compound goes out, so feedback sent between reports also puts off the next
    // one by a whole kReportInterval.
    last_report_ = now;
    packet_callback_(/*is_rtcp=*/true, packet.data(), static_cast<std::uint32_t>(packet.size()),
                     /*is_key_frame=*/false);
}

bool EncoderChannel::IsReportDue(Time now) const {
    return rtcp_params_.reports && now - last_report_ >= kReportInterval;
}

}  // namespace video
