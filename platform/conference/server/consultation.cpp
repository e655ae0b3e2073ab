/*
 * Parses, merges and writes the lists of decoders that nodes send. Parse checks a message and
 * turns it into a Decoders, Intersect narrows that by another node's, Restrict cuts it down to the
 * server's offer, and Serialize writes the result in the layout Parse reads.
 */
#include "platform/conference/server/consultation.h"

#include <algorithm>

namespace conference {
namespace {

constexpr std::int32_t kScreenCodec = 0;
constexpr std::uint8_t kInvalidCount = 255;

struct Head {
    std::uint16_t size = 12;
    std::uint8_t key_request = 0;
    std::uint8_t count = 0;
};

struct Tail {
    std::uint16_t max_bit_rate = 0;
    std::uint16_t encrypt = 0;
};

// By value: a field of a packed record cannot be bound to a reference.
std::uint32_t Smaller(std::uint32_t a, std::uint32_t b) {
    return std::min(a, b);
}

}  // namespace

std::optional<Decoders> Decoders::Parse(Bytes message) {
    const auto head = Take<Head>(message);
    // Checked once for all the records, so the Takes below cannot come up empty. A count of 2, for
    // example, needs 2 x 19 + 4 = 42 bytes after the head. Surplus bytes are ignored.
    if (!head || head->count == kInvalidCount ||
        message.size() < head->count * sizeof(Codec) + sizeof(Tail)) {
        return std::nullopt;
    }
    Decoders decoders{.key_request = head->key_request};
    for (int i = 0; i < head->count; ++i) {
        decoders.codecs.push_back(*Take<Codec>(message));
    }
    decoders.max_bit_rate = Take<Tail>(message)->max_bit_rate;
    return decoders;
}

std::vector<std::uint8_t> Decoders::Serialize() const {
    std::vector<std::uint8_t> message;
    const auto append = [&](const auto& record) {
        std::ranges::copy(BytesOf(record), std::back_inserter(message));
    };
    // A parsed list has at most 254 codecs, and merging only removes some, so the cast loses
    // nothing.
    append(Head{.key_request = key_request, .count = static_cast<std::uint8_t>(codecs.size())});
    std::ranges::for_each(codecs, append);
    append(Tail{.max_bit_rate = max_bit_rate});
    return message;
}

// Codecs are matched by type alone. The order, and fields not merged here such as payload_type,
// stay those of this side.
void Decoders::Intersect(const Decoders& other) {
    std::vector<Codec> common;
    for (Codec codec : codecs) {
        const auto theirs =
            std::ranges::find_if(other.codecs, [&](const Codec& c) { return c.type == codec.type; });
        if (theirs == other.codecs.end()) continue;
        codec.max_frame_size = Smaller(codec.max_frame_size, theirs->max_frame_size);
        codec.max_rate = Smaller(codec.max_rate, theirs->max_rate);
        codec.network_flags &= theirs->network_flags;
        codec.svc_level = std::min(codec.svc_level, theirs->svc_level);
        common.push_back(codec);
    }
    codecs = std::move(common);
    // As 0 means no limit, a plain minimum would be wrong: 0 and 2000 give 2000, as do 3000 and
    // 2000.
    if (other.max_bit_rate != 0 && (max_bit_rate == 0 || other.max_bit_rate < max_bit_rate)) {
        max_bit_rate = other.max_bit_rate;
    }
}

void Decoders::Restrict(CodecOffer offer) {
    if (offer != CodecOffer::kScreenOnly) return;
    std::erase_if(codecs, [](const Codec& codec) { return codec.type != kScreenCodec; });
}

}  // namespace conference
