/*
 * Builds the frames to be sent and cuts received bytes back into frames. A reader works in rounds:
 * Room gives space, Commit tells how much of it was filled, and Next is called until it returns
 * nothing. Payloads point into the reader's buffer, so they must be used before Room moves or
 * reallocates it.
 */
#include "platform/conference/transport/frame.h"

#include <algorithm>

namespace conference {
namespace {

constexpr std::size_t kMiB = 1 << 20;
constexpr std::size_t kMinRoom = 64 << 10;

}  // namespace

Packet Encode(Header header, Bytes first, Bytes second) {
    header.length = static_cast<std::uint32_t>(first.size() + second.size());
    auto packet = std::make_shared<PacketData>();
    packet->kind = header.kind;
    packet->bytes.reserve(sizeof header + header.length);
    for (const Bytes part : {BytesOf(header), first, second}) {
        packet->bytes.insert(packet->bytes.end(), part.begin(), part.end());
    }
    return packet;
}

std::size_t MaxPayload(Kind kind) {
    switch (kind) {
        case Kind::kChannelData:
            return 160 * kMiB;  // 7680 x 4800 pixels of noise, without loss
        case Kind::kPeerData:
        case Kind::kEdit:
            return 4 * kMiB;
        case Kind::kSignal:
        case Kind::kMedia:
            return UINT16_MAX;
        default:
            return 1024;
    }
}

std::optional<_tag_reg_object> TakeObject(Bytes& bytes) {
    const auto object = Take<_tag_reg_object>(bytes);
    if (!object || !std::memchr(object->name, '\0', sizeof object->name)) return std::nullopt;
    return object;
}

std::span<std::uint8_t> FrameReader::Room() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // At least kMinRoom is free afterwards: an empty buffer grows to 128 KiB, and one of 128 KiB
    // with 100 KiB unread grows to 200 KiB.
    if (buffer_.size() - end_ < kMinRoom) buffer_.resize(2 * std::max(end_, kMinRoom));
    return std::span(buffer_).subspan(end_);
}

std::optional<Frame> FrameReader::Next() {
    Bytes unread = Bytes(buffer_).subspan(begin_, end_ - begin_);
    const auto header = Take<Header>(unread);
    if (!header) return std::nullopt;
    // Judged from the header alone, before its payload is waited for. begin_ stays put, so a
    // malformed header is met again by each later call.
    malformed_ = header->kind > Kind::kLast || header->length > MaxPayload(header->kind);
    if (malformed_ || unread.size() < header->length) return std::nullopt;

    begin_ += sizeof(Header) + header->length;
    return Frame{*header, unread.first(header->length)};
}

}  // namespace conference
