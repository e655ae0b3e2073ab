#pragma once

#include <cstddef>
#include <cstdint>

// What CRtcpPacket::Parse found.
enum RtcpParseResult : std::int32_t {
    RTCP_PARSE_MALFORMED = -1,
    RTCP_PARSE_OTHER = 0,
    RTCP_PARSE_TMMBR = 18,
};

// A request to keep to a bit rate (RFC 5104). The parser's callers know the record by its size and by the
// places of the rate and the overhead, the sixth and the seventh word.
struct RtcpParseInfo {
    std::uint32_t sender_ssrc = 0;
    std::uint32_t media_ssrc = 0;
    std::uint32_t reserved_before[3] = {};
    std::uint32_t max_bit_rate = 0;       // bit/s; a larger one reads as the largest that fits
    std::uint32_t measured_overhead = 0;  // bytes a packet
    std::uint32_t reserved_after[7] = {};
};
static_assert(sizeof(RtcpParseInfo) == 56);
static_assert(offsetof(RtcpParseInfo, max_bit_rate) == 20);
static_assert(offsetof(RtcpParseInfo, measured_overhead) == 24);

// Looks into RTCP for those who only pass it on.
class CRtcpPacket {
public:
    // A non-zero `media_ssrc` hides requests that are addressed to other streams.
    explicit CRtcpPacket(std::uint32_t media_ssrc) : media_ssrc_(media_ssrc) {}

    // Reads a compound packet. `info` is filled, from the first request, only with RTCP_PARSE_TMMBR.
    RtcpParseResult Parse(const std::uint8_t* data, std::uint32_t length, RtcpParseInfo* info) const;

private:
    std::uint32_t media_ssrc_;
};
