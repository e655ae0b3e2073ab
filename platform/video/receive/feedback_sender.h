#pragma once

#include "platform/video/core/channel.h"
#include "platform/video/receive/reception.h"

namespace video {

// A receiver's RTCP_ONLY encoder channel: reports, and requests that it repeats until they are served.
class FeedbackSender : public EncoderChannel {
public:
    QOR_V_Result Connect(DecoderChannel* decoder) override;

    // In kbit/s.
    void RequestRate(std::uint32_t bit_rate);

private:
    void Tick(Time now) override;

    bool IsKeyFrameRequestDue(const Reception::Status& status, Time now) const;
    bool IsRateRequestDue(const Reception::Status& status, Time now) const;

    // All guarded by mutex_.
    std::shared_ptr<Reception> reception_;
    Time last_key_frame_request_ = kLongAgo;
    std::optional<std::uint32_t> wanted_rate_;  // bit/s
    std::optional<Time> last_rate_request_;     // of this rate
};

}  // namespace video
