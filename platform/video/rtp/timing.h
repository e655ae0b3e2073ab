#pragma once

#include <optional>
#include <string>

#include "platform/rtcp/compound.h"
#include "platform/video/core/clock.h"

// The clocks, units and identities that both ends of an RTP stream use.
namespace video {

inline constexpr Milliseconds kReportInterval = 500ms;

// A TMMBR counts the engine's kbit as this many bits: hosts are told the rate shifted right by ten.
inline constexpr std::uint32_t kTmmbrUnit = 1024;

// The 90 kHz clock of video, from an arbitrary start.
std::uint32_t RtpTicks(Time time);
std::uint32_t TicksToMilliseconds(std::uint32_t ticks);

// Wall-clock time that advances steadily.
rtcp::NtpTime NtpTimeOf(Time time);

// A peer's time stamp, kept to be handed back.
struct HeldTime {
    rtcp::NtpTime theirs = 0;
    Time arrival;

    rtcp::Echo EchoAt(Time now) const;
};

// In milliseconds; nothing for an echo that holds no time.
std::optional<std::uint32_t> RoundTrip(rtcp::Echo echo, Time now);

float LossPercent(std::uint8_t fraction_lost);

// For SSRCs and first sequence numbers.
std::uint32_t RandomWord();

// A CNAME that tells nothing of the user or the machine (RFC 7022).
std::string CnameOf(std::uint32_t ssrc);

}  // namespace video
