#include "platform/video/rtp/rtp_packet.h"

namespace video {
namespace {

constexpr std::uint8_t kExtensionBit = 0x10;
constexpr std::uint8_t kCsrcCountMask = 0x0F;
constexpr std::uint8_t kMarkerBit = 0x80;
constexpr std::size_t kWordSize = 4;

}  // namespace

std::optional<RtpPacket> ParseRtp(Bytes bytes) {
    rtcp::Reader in(bytes);
    const auto first_byte = in.Read<std::uint8_t>();
    const auto second_byte = in.Read<std::uint8_t>();
    RtpPacket packet{.header = {.marker = (second_byte & kMarkerBit) != 0,
                                .payload_type = static_cast<std::uint8_t>(second_byte & ~kMarkerBit),
                                .sequence = in.Read<std::uint16_t>(),
                                .timestamp = in.Read<std::uint32_t>(),
                                .ssrc = in.Read<std::uint32_t>()}};
    in.Take((first_byte & kCsrcCountMask) * kWordSize);
    if (first_byte & kExtensionBit) {
        in.Read<std::uint16_t>();  // its profile
        in.Take(in.Read<std::uint16_t>() * kWordSize);
    }
    packet.payload = in.unread();
    if (in.failed() || !rtcp::CheckVersionAndUnpad(first_byte, packet.payload)) return std::nullopt;
    return packet;
}

void AppendRtpHeader(std::vector<std::uint8_t>& out, const RtpHeader& header) {
    out.push_back(rtcp::kVersion2);
    out.push_back(header.payload_type | (header.marker ? kMarkerBit : 0));
    rtcp::Append(out, header.sequence);
    rtcp::Append(out, header.timestamp);
    rtcp::Append(out, header.ssrc);
}

}  // namespace video
