#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// A frame, little-endian:
//
//     u8  kind            FrameKind
//     u16 width, height
//     u32 picture number  of the picture that the frame yields; a delta builds on the number before it
//     one zstd frame with a checksum (absent when the kind is kUnchanged) that holds the payload:
//         i16 shift       a shifted tile shows what the previous picture had this many rows further down
//         u8  TileKind    for each tile, row by row
//         blue, green and red of every pixel that lies in a literal tile, in the picture's raster order
//
// Shifted tiles are what makes scrolling cheap: only the strip that comes into view is sent.

namespace screencodec {

enum class FrameKind : std::uint8_t { kKey = 1, kDelta = 2, kUnchanged = 3 };
enum class TileKind : std::uint8_t { kKept = 0, kShifted = 1, kLiteral = 2 };

inline constexpr std::size_t kHeaderSize = 9;
inline constexpr std::size_t kShiftSize = 2;
inline constexpr std::size_t kLiteralPixelSize = 3;
inline constexpr int kTileWidth = 64;
inline constexpr int kTileHeight = 16;

struct FrameHeader {
    FrameKind kind = FrameKind::kKey;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint32_t number = 0;
};

void WriteHeader(const FrameHeader& header, std::uint8_t* output);

// Nothing when the frame is too short or of no known kind.
std::optional<FrameHeader> ReadHeader(std::span<const std::uint8_t> frame);

}  // namespace screencodec
