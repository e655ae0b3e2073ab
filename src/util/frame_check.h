#pragma once

#include <cstdint>

#include "t120/communication/h/bmp_data.h"

enum SsPixelLayout : std::uint32_t {
    SS_LAYOUT_COLOR_LOW = 0,   // 32-bit pixels with the colour in the low 24 bits
    SS_LAYOUT_COLOR_HIGH = 1,  // in the high 24 bits
    SS_LAYOUT_PLANAR_YUV = 2,  // a luma plane, then the two quarter-size chroma planes
};

// Whether the picture is black; false for no picture. A few samples reject most pictures at once. When they
// are black, a 32-bit picture is scanned whole, and a planar one counts as black.
bool IsFrameBlack(const std::uint8_t* pPixels, SsPixelLayout eLayout, std::uint32_t dwWidth,
                  std::uint32_t dwHeight, std::uint32_t dwStride);

// The same for a frame, whose layout follows from its colour format.
SsPixelLayout SsLayoutOf(const SsBmpData& frame);
bool IsFrameBlack(const SsBmpData& frame);
