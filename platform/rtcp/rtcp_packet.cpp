#include "platform/rtcp/rtcp_packet.h"

#include "platform/rtcp/compound.h"

RtcpParseResult CRtcpPacket::Parse(const std::uint8_t* data, std::uint32_t length,
                                   RtcpParseInfo* info) const {
    if (!data || !info) return RTCP_PARSE_MALFORMED;
    const auto compound = rtcp::Parse({data, length});
    if (!compound) return RTCP_PARSE_MALFORMED;

    for (const rtcp::RateLimit& request : compound->rate_requests) {
        if (media_ssrc_ != 0 && request.ssrc != media_ssrc_) continue;
        *info = {.sender_ssrc = compound->ssrc,
                 .media_ssrc = request.ssrc,
                 .max_bit_rate = request.bit_rate,
                 .measured_overhead = request.overhead};
        return RTCP_PARSE_TMMBR;
    }
    return RTCP_PARSE_OTHER;
}
