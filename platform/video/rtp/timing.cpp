#include "platform/video/rtp/timing.h"

#include <algorithm>
#include <random>

namespace video {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 90'000>>;
using CompactUnits = std::chrono::duration<std::int64_t, std::ratio<1, 1 << 16>>;
using std::chrono::duration_cast;
using std::chrono::microseconds;

constexpr std::chrono::seconds kFrom1900To1970{2'208'988'800};

rtcp::CompactTime Compact(rtcp::NtpTime time) {
    return static_cast<rtcp::CompactTime>(time >> 16);
}

}  // namespace

std::uint32_t RtpTicks(Time time) {
    const auto elapsed = duration_cast<microseconds>(time.time_since_epoch());
    return static_cast<std::uint32_t>(duration_cast<Ticks>(elapsed).count());
}

std::uint32_t TicksToMilliseconds(std::uint32_t ticks) {
    return static_cast<std::uint32_t>(duration_cast<Milliseconds>(Ticks(ticks)).count());
}

rtcp::NtpTime NtpTimeOf(Time time) {
    static const auto offset =
        std::chrono::system_clock::now().time_since_epoch() - Clock::now().time_since_epoch();
    const std::uint64_t micros =
        duration_cast<microseconds>(time.time_since_epoch() + offset + kFrom1900To1970).count();
    return micros / std::micro::den << 32 | (micros % std::micro::den << 32) / std::micro::den;
}

rtcp::Echo HeldTime::EchoAt(Time now) const {
    if (theirs == 0) return {};
    const auto held_for = duration_cast<CompactUnits>(std::max(now - arrival, Clock::duration::zero()));
    return {Compact(theirs), static_cast<rtcp::CompactTime>(held_for.count())};
}

std::optional<std::uint32_t> RoundTrip(rtcp::Echo echo, Time now) {
    if (echo.time == 0) return std::nullopt;
    const auto units = static_cast<std::int32_t>(Compact(NtpTimeOf(now)) - echo.time - echo.held_for);
    return std::chrono::round<Milliseconds>(CompactUnits(std::max(units, 0))).count();
}

float LossPercent(std::uint8_t fraction_lost) {
    return static_cast<float>(fraction_lost) * 100 / 256;
}

std::uint32_t RandomWord() {
    return std::random_device()();
}

std::string CnameOf(std::uint32_t ssrc) {
    return std::to_string(ssrc);
}

}  // namespace video
