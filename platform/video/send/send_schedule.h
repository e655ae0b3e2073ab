#pragma once

#include <optional>

#include "platform/video/codec/picture_encoder.h"
#include "platform/video/core/clock.h"

namespace video {

// Decides when a sender's current picture is worth encoding, and when as a key frame. A picture that stays
// the same is sent until it is sharp, and then once a second, which lets a receiver notice a loss.
class SendSchedule {
public:
    void SetFrameRate(std::uint32_t frame_rate) { frame_interval_ = Clock::duration(1s) / frame_rate; }
    void SetRequestInterval(Milliseconds interval) { request_interval_ = interval; }

    void ForceKeyFrame(Time now);

    // A receiver's request. It waits until the interval since the last one served is over.
    void RequestKeyFrame(Time now);

    // A picture has been put in; true when it is to be encoded.
    bool OnInput(bool changed, Time now);

    // Whether the last picture is to be encoded again although no new one has been put in.
    bool IsDueWithoutInput(Time now) const;

    bool IsKeyFrameDue(Time now) const { return forced_at_ || IsRequestDue(now); }

    void OnSent(const CodedPicture& picture, Time now);

private:
    bool IsRequestDue(Time now) const { return requested_at_ && now - last_served_ >= request_interval_; }

    Clock::duration frame_interval_{};
    Milliseconds request_interval_ = 1s;
    std::optional<Time> forced_at_;
    std::optional<Time> requested_at_;
    Time last_served_ = kLongAgo;
    Time last_input_ = kLongAgo;
    Time last_sent_ = kLongAgo;
    int passes_left_ = 0;  // in which the current picture may sharpen
};

}  // namespace video
