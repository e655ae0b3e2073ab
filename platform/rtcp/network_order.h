#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace rtcp {

using Bytes = std::span<const std::uint8_t>;

// Reads big-endian fields front to back. A read past the end yields zeros or no bytes and marks the reader
// as failed, so a parser checks once, after its last field.
class Reader {
public:
    explicit Reader(Bytes bytes) : unread_(bytes) {}

    Bytes Take(std::size_t count) {
        if (count > unread_.size()) {
            failed_ = true;
            unread_ = {};
            return {};
        }
        const Bytes taken = unread_.first(count);
        unread_ = unread_.subspan(count);
        return taken;
    }

    template <class Unsigned>
    Unsigned Read() {
        Unsigned value = 0;
        for (const std::uint8_t byte : Take(sizeof(Unsigned))) {
            value = static_cast<Unsigned>(value << 8 | byte);
        }
        return value;
    }

    Bytes unread() const { return unread_; }
    bool empty() const { return unread_.empty(); }
    bool failed() const { return failed_; }

private:
    Bytes unread_;
    bool failed_ = false;
};

template <class Unsigned>
void Append(std::vector<std::uint8_t>& out, Unsigned value) {
    for (std::size_t byte = sizeof(Unsigned); byte-- > 0;) {
        out.push_back(static_cast<std::uint8_t>(value >> 8 * byte));
    }
}

// RTP and RTCP packets begin with the same three bits, and are padded alike (RFC 3550, 5.1 and 6.4.1).
inline constexpr std::uint8_t kVersionMask = 0xC0;
inline constexpr std::uint8_t kVersion2 = 0x80;
inline constexpr std::uint8_t kPaddingBit = 0x20;

// Checks a packet's first byte and takes the padding that it announces off the body; false for a bad packet.
inline bool CheckVersionAndUnpad(std::uint8_t first_byte, Bytes& body) {
    if ((first_byte & kVersionMask) != kVersion2) return false;
    if (!(first_byte & kPaddingBit)) return true;
    if (body.empty() || body.back() == 0 || body.back() > body.size()) return false;
    body = body.first(body.size() - body.back());
    return true;
}

}  // namespace rtcp
