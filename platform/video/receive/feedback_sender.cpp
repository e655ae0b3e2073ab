#include "platform/video/receive/feedback_sender.h"

#include <algorithm>

#include "platform/video/receive/video_receiver.h"

namespace video {
namespace {

constexpr Milliseconds kKeyFrameRequestInterval = 300ms;
constexpr Milliseconds kRateRequestInterval = 2 * kReportInterval;

// Up to here a TMMBR carries the rate exactly, so that its acknowledgement can be recognised.
constexpr std::uint32_t kMaxRequestedRate = 0x1FFFF;

}  // namespace

QOR_V_Result FeedbackSender::Connect(DecoderChannel* decoder) {
    const auto* receiver = dynamic_cast<VideoReceiver*>(decoder);
    if (decoder && !receiver) return QOR_V_ERR_HANDLE;
    const std::lock_guard lock(mutex_);
    reception_ = receiver ? receiver->reception() : nullptr;
    return QOR_V_OK;
}

void FeedbackSender::RequestRate(std::uint32_t bit_rate) {
    const std::lock_guard lock(mutex_);
    wanted_rate_ = std::min(bit_rate, kMaxRequestedRate) * kTmmbrUnit;
    last_rate_request_.reset();
}

void FeedbackSender::Tick(Time now) {
    const auto status = reception_ ? reception_->status() : std::nullopt;
    if (!status) return;
    const bool key_frame = IsKeyFrameRequestDue(*status, now);
    const bool rate = IsRateRequestDue(*status, now);
    if (!key_frame && !rate && !IsReportDue(now)) return;

    rtcp::Compound feedback = reception_->NextReport(now);
    if (key_frame) {
        feedback.key_frame_requests.push_back(status->stream);
        last_key_frame_request_ = now;
    }
    if (rate) {
        feedback.rate_requests.push_back({status->stream, *wanted_rate_, RtpHeader::kSize});
        last_rate_request_ = now;
    }
    SendRtcp(std::move(feedback), reception_->ssrc(), now);
}

bool FeedbackSender::IsKeyFrameRequestDue(const Reception::Status& status, Time now) const {
    return status.wants_key_frame && now - last_key_frame_request_ >= kKeyFrameRequestInterval;
}

// RFC 5104, 4.2.1.2: a request is served when it is the one in force, or another's is at least as strict.
bool FeedbackSender::IsRateRequestDue(const Reception::Status& status, Time now) const {
    if (!rtcp_params_.tmmbr || !wanted_rate_) return false;
    if (!last_rate_request_) return true;
    if (now - *last_rate_request_ < kRateRequestInterval) return false;
    const auto& limit = status.limit_in_force;
    if (!limit) return true;
    return limit->ssrc == reception_->ssrc() ? limit->bit_rate != *wanted_rate_
                                             : limit->bit_rate > *wanted_rate_;
}

}  // namespace video
