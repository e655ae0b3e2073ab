#include "platform/util/byte_stream.h"

#include <algorithm>
#include <bit>

static_assert(std::endian::native == std::endian::little);

MC_Byte_Stream::MC_Byte_Stream(const void* data, std::size_t length)
    : unread_(static_cast<const std::uint8_t*>(data), data ? length : 0) {}

MC_Byte_Stream& MC_Byte_Stream::operator>>(std::uint8_t& value) {
    if (!read(&value, sizeof value)) value = 0;
    return *this;
}

MC_Byte_Stream& MC_Byte_Stream::operator>>(std::uint32_t& value) {
    if (!read(&value, sizeof value)) value = 0;
    return *this;
}

bool MC_Byte_Stream::read(void* destination, std::size_t count) {
    if (count > unread_.size()) {
        unread_ = {};
        return false;
    }
    std::copy_n(unread_.begin(), count, static_cast<std::uint8_t*>(destination));
    unread_ = unread_.subspan(count);
    return true;
}
