#include "platform/screencodec/frame_format.h"

#include <bit>
#include <cstring>

namespace screencodec {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers and pixels are copied as they are");

constexpr std::size_t kWidthOffset = 1;
constexpr std::size_t kHeightOffset = 3;
constexpr std::size_t kNumberOffset = 5;

}  // namespace

void WriteHeader(const FrameHeader& header, std::uint8_t* output) {
    output[0] = static_cast<std::uint8_t>(header.kind);
    std::memcpy(output + kWidthOffset, &header.width, sizeof header.width);
    std::memcpy(output + kHeightOffset, &header.height, sizeof header.height);
    std::memcpy(output + kNumberOffset, &header.number, sizeof header.number);
}

std::optional<FrameHeader> ReadHeader(std::span<const std::uint8_t> frame) {
    if (frame.size() < kHeaderSize) return std::nullopt;
    FrameHeader header{.kind = static_cast<FrameKind>(frame[0])};
    if (header.kind < FrameKind::kKey || header.kind > FrameKind::kUnchanged) return std::nullopt;
    std::memcpy(&header.width, &frame[kWidthOffset], sizeof header.width);
    std::memcpy(&header.height, &frame[kHeightOffset], sizeof header.height);
    std::memcpy(&header.number, &frame[kNumberOffset], sizeof header.number);
    return header;
}

}  // namespace screencodec
