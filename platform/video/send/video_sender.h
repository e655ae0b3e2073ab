#pragma once

#include "platform/video/core/channel.h"
#include "platform/video/core/throughput.h"
#include "platform/video/picture/picture_sink.h"
#include "platform/video/rtp/packetizer.h"
#include "platform/video/send/audience.h"
#include "platform/video/send/input_picture.h"
#include "platform/video/send/send_schedule.h"

namespace video {

// An RTP_RTCP encoder channel.
class VideoSender : public EncoderChannel, public PictureSink {
public:
    struct AdaptiveRate {
        bool enabled = false;
        QOR_V_ArsParams bounds;
    };

    QOR_V_Result Connect(DecoderChannel* decoder) override;
    QOR_V_Result Consume(const QOR_V_Image& image) override;

    QOR_V_Result SetParams(const QOR_V_EncoderParams& params);
    void SetAdaptiveRate(const AdaptiveRate& rate);
    AdaptiveRate adaptive_rate() const;
    void SetRequestInterval(Milliseconds interval);
    void ForceKeyFrame();
    QOR_V_EncoderStatistics Statistics();

private:
    QOR_V_Result Begin() override;
    void End() override;
    void Tick(Time now) override;

    Codec codec() const;
    Budget AllowedBudget() const;
    bool PrepareEncoder();
    QOR_V_Result SendPicture(Time now);
    void SendReport(Time now);

    // All guarded by mutex_.
    std::optional<QOR_V_EncoderParams> params_;
    AdaptiveRate adaptive_rate_;
    std::shared_ptr<Audience> audience_ = std::make_shared<Audience>();  // empty while not connected
    SendSchedule schedule_;
    Packetizer packetizer_;
    std::optional<InputPicture> input_;  // while it runs, from the first picture on
    std::unique_ptr<PictureEncoder> encoder_;
    Budget budget_;  // that encoder_ has
    Throughput pictures_;
    Throughput bytes_;
};

}  // namespace video
