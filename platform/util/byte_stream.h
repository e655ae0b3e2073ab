#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Reads received bytes front to back. Integers are little-endian; one that runs past the end of the
// data yields 0 and leaves the stream at its end.
class MC_Byte_Stream {
public:
    MC_Byte_Stream(const void* data, std::size_t length);

    MC_Byte_Stream& operator>>(std::uint8_t& value);
    MC_Byte_Stream& operator>>(std::uint32_t& value);

    // Copies `count` bytes. When fewer remain it copies nothing, moves to the end and returns false.
    bool read(void* destination, std::size_t count);
    std::size_t remaining() const { return unread_.size(); }

private:
    std::span<const std::uint8_t> unread_;
};
