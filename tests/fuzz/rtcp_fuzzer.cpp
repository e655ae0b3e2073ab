// Compound RTCP as the sharer's parser and both ends' channels read it: whatever is read builds a packet
// that reads back, and the parser finds a bit-rate request exactly when the reader does.

#include <cstdlib>

#include "platform/rtcp/compound.h"
#include "platform/rtcp/rtcp_packet.h"

namespace {

// A part is at most this many words long (RFC 3550, 6.4.1), and what is built must keep to it.
constexpr std::size_t kMaxPartBytes = 0xFFFF * 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RtcpParseInfo info;
    const RtcpParseResult result = CRtcpPacket(0).Parse(data, static_cast<std::uint32_t>(size), &info);
    const std::optional<rtcp::Compound> compound = rtcp::Parse({data, size});
    if ((result == RTCP_PARSE_MALFORMED) != !compound) std::abort();
    if (!compound) return 0;
    if ((result == RTCP_PARSE_TMMBR) != !compound->rate_requests.empty()) std::abort();
    if (result == RTCP_PARSE_TMMBR && info.max_bit_rate != compound->rate_requests.front().bit_rate)
        std::abort();
    if (size > kMaxPartBytes) return 0;

    const std::vector<std::uint8_t> built = rtcp::Build(*compound);
    const std::optional<rtcp::Compound> again = rtcp::Parse(built);
    if (!again || rtcp::Build(*again) != built) std::abort();
    return 0;
}
