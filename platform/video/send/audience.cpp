#include "platform/video/send/audience.h"

#include <algorithm>
#include <utility>

namespace video {
namespace {

constexpr std::size_t kMaxReceivers = 1024;
constexpr std::size_t kMaxEchoesPerReport = 64;  // keeps a report within one packet
constexpr Milliseconds kSilenceLimit = 10 * kReportInterval;

}  // namespace

void Audience::SetStream(std::uint32_t ssrc) {
    const std::lock_guard lock(mutex_);
    if (std::exchange(stream_, ssrc) == ssrc) return;
    receivers_.clear();
    key_frame_requested_ = false;
}

bool Audience::Take(const rtcp::Compound& feedback, Time now) {
    const std::lock_guard lock(mutex_);
    if (receivers_.size() < kMaxReceivers || receivers_.contains(feedback.ssrc)) {
        Record(feedback, receivers_[feedback.ssrc], now);
    }
    const bool requested = std::ranges::count(feedback.key_frame_requests, stream_) != 0;
    key_frame_requested_ |= requested;
    return requested;
}

void Audience::Record(const rtcp::Compound& feedback, Receiver& receiver, Time now) {
    receiver.last_heard = now;
    if (feedback.receiver_time) receiver.unanswered_time = {*feedback.receiver_time, now};
    for (const rtcp::ReportBlock& report : feedback.reports) {
        if (report.ssrc != stream_) continue;
        receiver.statistics = {.fPktLoss = LossPercent(report.fraction_lost),
                               .uiJitter = TicksToMilliseconds(report.jitter),
                               .uiRTT = RoundTrip(report.echo, now).value_or(0)};
    }
    for (const rtcp::RateLimit& request : feedback.rate_requests) {
        if (request.ssrc != stream_) continue;
        receiver.request = {feedback.ssrc, request.bit_rate, request.overhead};
        awaits_answer_ = true;
    }
}

void Audience::SetOwnLimit(std::uint32_t bit_rate) {
    const std::lock_guard lock(mutex_);
    own_limit_ = bit_rate;
}

std::optional<std::uint32_t> Audience::RateLimit(bool with_requests) const {
    const std::lock_guard lock(mutex_);
    std::optional<std::uint32_t> limit;
    if (const auto request = LowestRequest(); request && with_requests)
        limit = request->bit_rate / kTmmbrUnit;
    if (own_limit_ != 0) limit = std::min(own_limit_, limit.value_or(own_limit_));
    return limit;
}

std::optional<rtcp::RateLimit> Audience::LowestRequest() const {
    std::optional<rtcp::RateLimit> lowest;
    for (const auto& [ssrc, receiver] : receivers_) {
        if (receiver.request && (!lowest || receiver.request->bit_rate < lowest->bit_rate)) {
            lowest = receiver.request;
        }
    }
    return lowest;
}

bool Audience::TakeKeyFrameRequest() {
    const std::lock_guard lock(mutex_);
    return std::exchange(key_frame_requested_, false);
}

bool Audience::awaits_answer() const {
    const std::lock_guard lock(mutex_);
    return awaits_answer_;
}

rtcp::Compound Audience::Answer(Time now) {
    const std::lock_guard lock(mutex_);
    rtcp::Compound answer;
    for (auto& [ssrc, receiver] : receivers_) {
        if (!receiver.unanswered_time || answer.receiver_echoes.size() == kMaxEchoesPerReport) continue;
        answer.receiver_echoes.push_back({ssrc, receiver.unanswered_time->EchoAt(now)});
        receiver.unanswered_time.reset();
    }
    // Every report names the request in force, so that a receiver can tell when to repeat its own.
    if (const auto request = LowestRequest()) answer.rate_notifications.push_back(*request);
    awaits_answer_ = false;
    return answer;
}

void Audience::ForgetSilent(Time now) {
    const std::lock_guard lock(mutex_);
    std::erase_if(receivers_,
                  [now](const auto& entry) { return now - entry.second.last_heard > kSilenceLimit; });
}

QOR_V_SendStatistics Audience::Statistics() const {
    const std::lock_guard lock(mutex_);
    QOR_V_SendStatistics worst;
    for (const auto& [ssrc, receiver] : receivers_) {
        worst.fPktLoss = std::max(worst.fPktLoss, receiver.statistics.fPktLoss);
        worst.uiJitter = std::max(worst.uiJitter, receiver.statistics.uiJitter);
        worst.uiRTT = std::max(worst.uiRTT, receiver.statistics.uiRTT);
    }
    return worst;
}

}  // namespace video
