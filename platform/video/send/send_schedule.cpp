#include "platform/video/send/send_schedule.h"

namespace video {
namespace {

constexpr Milliseconds kRefreshInterval = 1s;

// A key frame waits this long for a new picture before it is made of the last one.
constexpr Milliseconds kInputPatience = 100ms;

// Under a budget too small for it a picture never gets sharp; it must come to rest all the same. Ten
// seconds at 30 pictures a second make a 1080p page of dense text sharp at 1920 kbit/s.
constexpr int kMaxPasses = 300;

bool IsSharp(const CodedPicture& picture) {
    return picture.quantiser < kSharpQuantiser + 0.5;
}

}  // namespace

void SendSchedule::ForceKeyFrame(Time now) {
    if (!forced_at_) forced_at_ = now;
}

void SendSchedule::RequestKeyFrame(Time now) {
    if (!requested_at_) requested_at_ = now;
}

bool SendSchedule::OnInput(bool changed, Time now) {
    last_input_ = now;
    if (changed) passes_left_ = kMaxPasses;
    return passes_left_ > 0 || IsKeyFrameDue(now) || now - last_sent_ >= kRefreshInterval;
}

bool SendSchedule::IsDueWithoutInput(Time now) const {
    if (forced_at_ && now - *forced_at_ >= kInputPatience) return true;
    if (IsRequestDue(now) && now - *requested_at_ >= kInputPatience) return true;
    const bool input_has_paused = now - last_input_ >= frame_interval_ + kInputPatience;
    return passes_left_ > 0 && input_has_paused && now - last_sent_ >= frame_interval_;
}

void SendSchedule::OnSent(const CodedPicture& picture, Time now) {
    last_sent_ = now;
    if (picture.is_key_frame) {
        if (requested_at_) last_served_ = now;
        requested_at_.reset();
        forced_at_.reset();
        passes_left_ = kMaxPasses;
    }
    passes_left_ = IsSharp(picture) ? 0 : std::max(passes_left_ - 1, 0);
}

}  // namespace video
