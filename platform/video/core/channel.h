#pragma once

#include <map>

#include "platform/rtcp/compound.h"
#include "platform/video/core/callback.h"
#include "platform/video/core/object.h"
#include "platform/video/decoder.h"
#include "platform/video/encoder.h"
#include "platform/video/engine.h"

namespace video {

// What both types of decoder channel have: packets come in, and callbacks tell of them.
class DecoderChannel : public Object {
public:
    QOR_V_Result Input(rtcp::Bytes packet, bool is_rtcp);

    void SetMessageCallback(QOR_V_Message message, Callback<QOR_V_MsgCallback> callback);
    void SetPictureHook(Callback<QOR_V_HookCallback> hook);

protected:
    // All four with mutex_ held.
    virtual QOR_V_Result OnRtp(rtcp::Bytes packet, Time now) = 0;
    virtual void OnRtcp(const rtcp::Compound& compound, Time now) = 0;
    void Notify(QOR_V_Message message, const void* data = nullptr) const;
    void Publish(const QOR_V_Image& picture) { picture_hook_(next_picture_id_++, &picture); }

private:
    // Guarded by mutex_.
    std::map<QOR_V_Message, Callback<QOR_V_MsgCallback>> message_callbacks_;
    Callback<QOR_V_HookCallback> picture_hook_;
    std::uint32_t next_picture_id_ = 0;
};

// What both types of encoder channel have: packets go out, steered by what a decoder channel has heard.
class EncoderChannel : public Object {
public:
    // Null disconnects. Refuses a decoder channel of the same type as this one.
    virtual QOR_V_Result Connect(DecoderChannel* decoder) = 0;

    void SetPacketCallback(Callback<QOR_V_PacketCallback> callback);
    void SetRtcpParams(const QOR_V_RtcpParams& params);

protected:
    std::optional<Milliseconds> tick_interval() const override { return kChannelTick; }

    // All three with mutex_ held.
    void SendRtp(rtcp::Bytes packet, bool is_key_frame) const;
    void SendRtcp(rtcp::Compound compound, std::uint32_t ssrc, Time now);
    bool IsReportDue(Time now) const;

    QOR_V_RtcpParams rtcp_params_{.reports = true, .tmmbr = true};  // guarded by mutex_

private:
    // Guarded by mutex_.
    Callback<QOR_V_PacketCallback> packet_callback_;
    Time last_report_ = kLongAgo;
};

}  // namespace video
