#pragma once

#include <optional>
#include <vector>

#include "platform/conference/server.h"
#include "platform/conference/transport/frame.h"

namespace conference {

// The decoder consultation. Request and answer have one layout:
//     u16 size (12), u8 key-frame request flag, u8 count, count x Codec, u16 kbit/s, u16 encryption flag
struct Decoders {
    struct [[gnu::packed]] Codec {
        std::uint16_t size;
        std::int32_t type;
        std::uint32_t max_frame_size;
        std::uint32_t max_rate;
        std::uint8_t payload_type;
        std::uint8_t security_version;
        std::uint8_t network_flags;
        std::uint8_t svc_level;
        std::uint8_t harq_header_id;

        bool operator==(const Codec&) const = default;
    };
    static_assert(sizeof(Codec) == 19);

    // Nothing when the message does not hold what it counts.
    static std::optional<Decoders> Parse(Bytes message);
    // Always with the encryption flag 0.
    std::vector<std::uint8_t> Serialize() const;

    // Keeps what both can decode, within the limits of both.
    void Intersect(const Decoders& other);
    void Restrict(CodecOffer offer);

    bool operator==(const Decoders&) const = default;

    std::uint8_t key_request = 0;
    std::vector<Codec> codecs;
    std::uint16_t max_bit_rate = 0;  // 0: no limit
};

}  // namespace conference
