#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/video/core/clock.h"
#include "platform/video/rtp/rtp_packet.h"

namespace video {

// The count that is nearest to `near` and ends in these 16 bits.
inline std::int64_t ExtendSequence(std::uint16_t sequence, std::int64_t near) {
    return near + static_cast<std::int16_t>(sequence - static_cast<std::uint16_t>(near));
}

// Puts the packets of one stream back in order and drops repeats. One that is in order passes uncopied.
class ReorderBuffer {
public:
    // `after_gap`: packets before this one have been given up.
    using Output = std::function<void(const RtpPacket& packet, bool after_gap)>;

    explicit ReorderBuffer(Output output) : output_(std::move(output)) {}

    void Insert(const RtpPacket& packet, Time now);

    // Stops waiting for whatever holds up a packet that arrived before the deadline.
    void GiveUpBefore(Time deadline);

    void Clear();

private:
    struct Waiting {
        RtpHeader header;
        std::vector<std::uint8_t> payload;
        Time arrival;
    };

    // Passes on the run of packets at the front.
    void Release(bool after_gap);

    Output output_;
    std::optional<std::int64_t> next_;
    std::map<std::int64_t, Waiting> waiting_;
};

}  // namespace video
