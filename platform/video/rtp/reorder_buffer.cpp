#include "platform/video/rtp/reorder_buffer.h"

#include <algorithm>

namespace video {
namespace {

constexpr std::size_t kMaxWaiting = 512;

// A packet further behind than this is no straggler: the numbering has jumped.
constexpr std::int64_t kMaxLateness = 2000;

}  // namespace

void ReorderBuffer::Insert(const RtpPacket& packet, Time now) {
    if (next_ && *next_ - ExtendSequence(packet.header.sequence, *next_) > kMaxLateness) Clear();
    const bool first = !next_;
    if (first) next_ = packet.header.sequence;

    const std::int64_t sequence = ExtendSequence(packet.header.sequence, *next_);
    if (sequence == *next_) {
        ++*next_;
        output_(packet, first);
        if (waiting_.contains(*next_)) Release(false);
    } else if (sequence > *next_) {
        waiting_.try_emplace(sequence,
                             Waiting{packet.header, {packet.payload.begin(), packet.payload.end()}, now});
        if (waiting_.size() > kMaxWaiting) Release(true);
    }
}

void ReorderBuffer::GiveUpBefore(Time deadline) {
    const auto overdue = [deadline](const auto& entry) { return entry.second.arrival < deadline; };
    while (std::ranges::any_of(waiting_, overdue)) {
        Release(true);
    }
}

void ReorderBuffer::Clear() {
    next_.reset();
    waiting_.clear();
}

void ReorderBuffer::Release(bool after_gap) {
    next_ = waiting_.begin()->first;
    while (const auto node = waiting_.extract(*next_)) {
        ++*next_;
        output_({node.mapped().header, node.mapped().payload}, after_gap);
        after_gap = false;
    }
}

}  // namespace video
