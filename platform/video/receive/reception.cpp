#include "platform/video/receive/reception.h"

#include <algorithm>

namespace video {

void Reception::SetStream(std::optional<std::uint32_t> ssrc) {
    const std::lock_guard lock(mutex_);
    status_.reset();
    if (ssrc) status_ = Status{.stream = *ssrc};
    arrivals_ = {};
    sender_time_ = {};
}

void Reception::OnPacket(const RtpHeader& header, std::size_t length, Time now) {
    const std::lock_guard lock(mutex_);
    arrivals_.Count(header, now);
    bytes_.Add(length, now);
}

void Reception::OnSenderReport(const rtcp::Compound& report, Time now) {
    const std::lock_guard lock(mutex_);
    if (!status_ || !report.sender) return;
    sender_time_ = {report.sender->time, now};
    for (const rtcp::ReceiverEcho& entry : report.receiver_echoes) {
        if (entry.ssrc == ssrc_) statistics_.uiRTT = RoundTrip(entry.echo, now).value_or(0);
    }
    const auto lowest = std::ranges::min_element(report.rate_notifications, {}, &rtcp::RateLimit::bit_rate);
    status_->limit_in_force.reset();
    if (lowest != report.rate_notifications.end()) status_->limit_in_force = *lowest;
}

void Reception::OnPicture(const QOR_V_Image& picture, QOR_V_StreamType type, Time now) {
    const std::lock_guard lock(mutex_);
    statistics_.width = picture.width;
    statistics_.height = picture.height;
    statistics_.type = type;
    pictures_.Add(1, now);
}

void Reception::SetWantsKeyFrame(bool wanted) {
    const std::lock_guard lock(mutex_);
    if (status_) status_->wants_key_frame = wanted;
}

std::optional<Reception::Status> Reception::status() const {
    const std::lock_guard lock(mutex_);
    return status_;
}

rtcp::Compound Reception::NextReport(Time now) {
    const std::lock_guard lock(mutex_);
    rtcp::Compound report{.receiver_time = NtpTimeOf(now)};
    if (!status_ || arrivals_.empty()) return report;

    rtcp::ReportBlock& block = report.reports.emplace_back(arrivals_.NextReport());
    block.ssrc = status_->stream;
    block.echo = sender_time_.EchoAt(now);
    statistics_.fPktLoss = LossPercent(block.fraction_lost);
    return report;
}

QOR_V_RecvStatistics Reception::Statistics(Time now) {
    const std::lock_guard lock(mutex_);
    statistics_.frame_rate = static_cast<float>(pictures_.PerSecond(now));
    statistics_.bit_rate = bytes_.KbitPerSecond(now);
    statistics_.uiJitter = TicksToMilliseconds(arrivals_.jitter());
    return statistics_;
}

}  // namespace video
