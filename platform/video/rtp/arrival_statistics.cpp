#include "platform/video/rtp/arrival_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/video/rtp/reorder_buffer.h"
#include "platform/video/rtp/timing.h"

namespace video {

void ArrivalStatistics::Count(const RtpHeader& header, Time arrival) {
    constexpr double kJitterGain = 1.0 / 16;
    const std::uint32_t transit = RtpTicks(arrival) - header.timestamp;
    if (empty()) {
        first_ = highest_ = header.sequence;
        transit_ = transit;
    }
    if (!IsNew(header.sequence)) return;
    ++received_;
    const double change = static_cast<std::int32_t>(transit - transit_);
    jitter_ += (std::abs(change) - jitter_) * kJitterGain;
    transit_ = transit;
}

bool ArrivalStatistics::IsNew(std::uint16_t sequence) {
    const std::int64_t extended = ExtendSequence(sequence, highest_);
    if (extended > highest_) {
        seen_ <<= extended - highest_;
        highest_ = extended;
    }
    const auto age = static_cast<std::size_t>(highest_ - extended);
    if (extended < first_ || age >= seen_.size() || seen_[age]) return false;
    seen_[age] = true;
    return true;
}

rtcp::ReportBlock ArrivalStatistics::NextReport() {
    const std::int64_t expected = highest_ - first_ + 1;
    const std::int64_t lost = expected - received_;
    const std::int64_t newly_expected = expected - std::exchange(reported_expected_, expected);
    const std::int64_t newly_lost = lost - std::exchange(reported_lost_, lost);

    rtcp::ReportBlock block;
    // The highest packet has arrived, so fewer were lost than expected.
    if (newly_lost > 0) block.fraction_lost = static_cast<std::uint8_t>(newly_lost * 256 / newly_expected);
    using Count = std::numeric_limits<std::int32_t>;
    block.total_lost = static_cast<std::int32_t>(std::clamp<std::int64_t>(lost, Count::min(), Count::max()));
    block.highest_sequence = static_cast<std::uint32_t>(highest_);
    block.jitter = jitter();
    return block;
}

}  // namespace video
