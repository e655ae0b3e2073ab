#pragma once

#include "platform/video/rtp/rtp_packet.h"

namespace video {

// Joins the payloads of consecutive packets into one picture's Annex B bytes. It takes single NAL units,
// aggregation packets and fragments (RFC 6184 in non-interleaved mode, RFC 7798 without DONL).
class Depacketizer {
public:
    // False for a payload that is malformed or out of place, or that makes the picture absurdly large.
    bool Add(Codec codec, Bytes payload);

    // Empty when the last unit is unfinished.
    Bytes picture() const { return in_fragments_ ? Bytes() : Bytes(picture_); }

    void Clear();

private:
    bool AddAggregate(const NalFormat& format, Bytes units);
    bool AddFragment(const NalFormat& format, Bytes payload);
    void BeginUnit(Bytes bytes);

    std::vector<std::uint8_t> picture_;
    bool in_fragments_ = false;
};

}  // namespace video
