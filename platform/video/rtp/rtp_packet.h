#pragma once

#include <optional>
#include <vector>

#include "platform/video/codec/nal.h"

namespace video {

// RFC 3550, 5.1:
//
//   |V=2|P|X|  CC   |M|     PT      |       sequence number         |
//   |                           timestamp                           |
//   |                             SSRC                              |
//   |         CC words of CSRC; with X, an extension; payload       |
struct RtpHeader {
    static constexpr std::size_t kSize = 12;
    static constexpr std::uint8_t kMaxPayloadType = 127;

    bool marker = false;  // the last packet of a picture
    std::uint8_t payload_type = 0;
    std::uint16_t sequence = 0;
    std::uint32_t timestamp = 0;
    std::uint32_t ssrc = 0;
};

struct RtpPacket {
    RtpHeader header;
    Bytes payload;  // borrowed
};

// The byte after the payload header of a fragment (RFC 6184, 5.8; RFC 7798, 4.4.3):  |S|E| unit's type |
inline constexpr std::uint8_t kFirstFragment = 0x80;
inline constexpr std::uint8_t kLastFragment = 0x40;

std::optional<RtpPacket> ParseRtp(Bytes bytes);
void AppendRtpHeader(std::vector<std::uint8_t>& out, const RtpHeader& header);

}  // namespace video
