#pragma once

#include <map>

#include "platform/video/codec/picture_decoder.h"
#include "platform/video/core/channel.h"
#include "platform/video/picture/scaler.h"
#include "platform/video/receive/reception.h"
#include "platform/video/rtp/depacketizer.h"
#include "platform/video/rtp/reorder_buffer.h"

namespace video {

// An RTP_RTCP decoder channel.
class VideoReceiver : public DecoderChannel {
public:
    QOR_V_Result SetParams(const QOR_V_DecoderParams& params);
    QOR_V_Result SetJitterBuffer(const QOR_V_JitterBufferParams& params);
    void SetBufferCallback(Callback<QOR_V_BufPtrCallback> callback);
    void EnableKeyFrameRequests(bool enabled);

    const std::shared_ptr<Reception>& reception() const { return reception_; }

private:
    struct PayloadFormat {
        Codec codec;
        std::uint64_t max_pixels;

        bool operator==(const PayloadFormat&) const = default;
    };

    static constexpr Milliseconds kReorderWait = 60ms;

    void End() override;
    void Tick(Time now) override;
    std::optional<Milliseconds> tick_interval() const override { return kChannelTick; }
    QOR_V_Result OnRtp(Bytes bytes, Time now) override;
    void OnRtcp(const rtcp::Compound& compound, Time now) override;

    void Follow(std::optional<std::uint32_t> ssrc);
    void OnOrderedPacket(const RtpPacket& packet, bool after_gap);
    bool Decode(const PayloadFormat& format, Bytes picture);
    void Deliver(const AVFrame& frame);
    void AwaitKeyFrame();

    const std::shared_ptr<Reception> reception_ = std::make_shared<Reception>();

    // All guarded by mutex_.
    std::map<std::uint8_t, PayloadFormat> formats_;
    Milliseconds reorder_wait_ = kReorderWait;
    bool requests_key_frames_ = false;
    Callback<QOR_V_BufPtrCallback> buffer_callback_;

    std::optional<std::uint32_t> stream_;
    ReorderBuffer reorder_buffer_{std::bind_front(&VideoReceiver::OnOrderedPacket, this)};
    Depacketizer depacketizer_;
    std::unique_ptr<PictureDecoder> decoder_;  // null while a key frame is awaited
    PayloadFormat decoder_format_{};
    Scaler scaler_;
    Size announced_size_;
};

}  // namespace video
