#pragma once

#include <cstdint>
#include <string>

#include "screenshare/render_data.h"
#include "t120/communication/h/bmp_data.h"

constexpr SsPictureSize SizeOf(const SsBmpData& frame) {
    return {frame.uiBmpWidth, frame.uiBmpHeight};
}

constexpr std::uint64_t PixelCount(SsPictureSize stSize) {
    return std::uint64_t{stSize.dwWidth} * stSize.dwHeight;
}

constexpr std::uint64_t PixelBytes(SsPictureSize stSize) {
    return PixelCount(stSize) * SS_BYTES_PER_PIXEL;
}

constexpr bool HasArea(SsPictureSize stSize) {
    return PixelCount(stSize) != 0;
}

constexpr SsRect ToRect(SsPictureSize stSize) {
    return {0, 0, static_cast<std::int32_t>(stSize.dwWidth), static_cast<std::int32_t>(stSize.dwHeight)};
}

// "1920x1080"
inline std::string ToText(SsPictureSize stSize) {
    return std::to_string(stSize.dwWidth).append("x").append(std::to_string(stSize.dwHeight));
}
