#pragma once

#include <functional>

#include "platform/rtcp/compound.h"
#include "platform/video/core/clock.h"
#include "platform/video/rtp/rtp_packet.h"

namespace video {

// One outgoing RTP stream. Each NAL unit travels in a packet of its own or in fragments (RFC 6184 in
// non-interleaved mode, RFC 7798).
class Packetizer {
public:
    static constexpr std::size_t kMinPacketSize = 64;

    struct Format {
        Codec codec;
        std::uint8_t payload_type;
        std::size_t packet_size;
    };
    using Output = std::function<void(Bytes packet)>;

    Packetizer();

    void Send(Bytes picture, Time taken, const Format& format, const Output& output);

    std::uint32_t ssrc() const { return header_.ssrc; }
    bool has_sent() const { return packet_count_ != 0; }
    rtcp::SenderInfo InfoAt(Time now) const;

private:
    void SendFragments(Bytes unit, bool ends_picture, const Format& format, const Output& output);
    void SendPacket(Bytes prefix, Bytes data, bool ends_picture, const Output& output);

    RtpHeader header_;
    std::uint32_t timestamp_offset_;
    std::uint32_t packet_count_ = 0;
    std::uint32_t octet_count_ = 0;
    std::vector<std::uint8_t> packet_;
};

}  // namespace video
