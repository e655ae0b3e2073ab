#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/win32/gdi.h"

// How the other layers reach what lies behind a GDI handle.
namespace win32 {

// Borrowed 32-bit pixels, in the layout of cairo's CAIRO_FORMAT_RGB24.
struct Pixels {
    std::uint32_t* top_row = nullptr;  // null when there are none
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from a row to the one below; negative only in a bottom-up DIB section

    std::uint32_t* Row(int y) const { return top_row + std::ptrdiff_t{y} * (stride / 4); }
};

// The pixels of the bitmap selected into a memory context; valid while it stays selected.
Pixels PixelsOf(HDC memory_dc);

std::optional<COLORREF> ColorOf(HBRUSH brush);

// How many contexts, bitmaps and brushes the process has not yet given back.
std::size_t CountGdiHandles();

// A colour as a pixel.
constexpr std::uint32_t ToPixel(COLORREF color) {
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

}  // namespace win32
