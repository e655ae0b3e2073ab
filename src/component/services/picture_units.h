#pragma once

#include <cstdint>

// The two units in which codecs measure a picture.

// H.264: macroblocks of 16 x 16 pixels.
constexpr std::uint64_t SsCountMacroblocks(std::uint64_t ullWidth, std::uint64_t ullHeight) {
    constexpr std::uint64_t kSide = 16;
    return ullWidth * ullHeight / (kSide * kSide);
}

// H.265: pixels, with each side rounded up to whole coding-tree units.
constexpr std::uint64_t SsCountPaddedPixels(std::uint64_t ullWidth, std::uint64_t ullHeight) {
    constexpr std::uint64_t kSide = 64;
    return (ullWidth + kSide - 1) / kSide * kSide * ((ullHeight + kSide - 1) / kSide * kSide);
}
