#pragma once

#include <bitset>

#include "platform/rtcp/compound.h"
#include "platform/video/core/clock.h"
#include "platform/video/rtp/rtp_packet.h"

namespace video {

// The loss and the jitter of one stream (RFC 3550, A.3 and A.8). A repeated packet does not hide a lost one.
class ArrivalStatistics {
public:
    void Count(const RtpHeader& header, Time arrival);

    bool empty() const { return received_ == 0; }

    // In RTP timestamp units.
    std::uint32_t jitter() const { return static_cast<std::uint32_t>(jitter_); }

    // Its fraction covers the time since the last call. The SSRC and the echo are left to the caller.
    rtcp::ReportBlock NextReport();

private:
    bool IsNew(std::uint16_t sequence);

    std::int64_t first_ = 0;
    std::int64_t highest_ = 0;
    std::bitset<1024> seen_;  // bit n stands for highest_ - n
    std::int64_t received_ = 0;
    std::int64_t reported_expected_ = 0;
    std::int64_t reported_lost_ = 0;
    std::uint32_t transit_ = 0;
    double jitter_ = 0;
};

}  // namespace video
