/*
 * Decodes cursor bits into one mask and colour pair per pixel and combines such pairs with frame
 * pixels. FromBits checks the buffer sizes before PixelAt reads anything, and picks the mode that
 * Over later uses to combine.
 */
#include "media/render/cursor_image.h"

#include <cstring>

#include "t120/communication/h/bmp_data.h"

namespace {

constexpr std::uint32_t kAllOnes = 0xFFFFFFFF;
constexpr std::uint32_t kAlpha = 0xFF000000;

// A colour cursor's lines have this length, whatever stride came with it.
std::uint64_t WordAlignedStride(std::uint32_t dwWidth) {
    // A width of 33 needs three 16-bit words, so 6 bytes.
    return (std::uint64_t{dwWidth} + 15) / 16 * 2;
}

bool Covers(std::span<const std::uint8_t> bytes, std::uint64_t stride, std::uint64_t lineBits,
            std::uint64_t lines) {
    // Dividing avoids an overflowing product, and zero lines need no bytes. Stride 4 with 64 lines
    // needs 256 bytes; with 255 the quotient is 3 and the check fails.
    return stride * 8 >= lineBits && (lines == 0 || stride <= bytes.size() / lines);
}

bool IsComplete(const SsCursorBits& stBits) {
    const std::uint64_t width = stBits.dwWidth;
    const std::uint64_t height = stBits.dwHeight;
    // Without colour, the mask holds two bitmaps one below the other, hence twice the height.
    if (!stBits.color) return Covers(stBits.mask, stBits.dwMaskStride, width, 2 * height);
    return Covers(stBits.mask, stBits.dwMaskStride, width, height) &&
           Covers(stBits.mask, WordAlignedStride(stBits.dwWidth), width, height) &&
           Covers(*stBits.color, stBits.dwColorStride, width * SS_BIT_COUNT, height);
}

std::uint32_t MaskAt(const SsCursorBits& stBits, std::size_t stride, std::size_t x, std::size_t y) {
    // The leftmost pixel is the highest bit: x = 10 tests 0x20 in byte 1.
    return stBits.mask[y * stride + x / 8] & (0x80 >> x % 8) ? kAllOnes : 0;
}

SsCursorImage::Pixel PixelAt(const SsCursorBits& stBits, std::size_t x, std::size_t y) {
    if (!stBits.color) {
        return {MaskAt(stBits, stBits.dwMaskStride, x, y),
                MaskAt(stBits, stBits.dwMaskStride, x, y + stBits.dwHeight)};
    }
    SsCursorImage::Pixel pixel{MaskAt(stBits, WordAlignedStride(stBits.dwWidth), x, y)};
    std::memcpy(&pixel.dwColor, &(*stBits.color)[(y * stBits.dwWidth + x) * SS_BYTES_PER_PIXEL],
                SS_BYTES_PER_PIXEL);
    return pixel;
}

std::uint32_t Blend(std::uint32_t dwBelow, std::uint32_t dwAbove) {
    const std::uint32_t alpha = dwAbove >> 24;
    std::uint32_t dwResult = dwBelow & kAlpha;
    for (const int shift : {0, 8, 16}) {
        // Below 100, above 200 and alpha 128 give 38300 / 255 = 150. The frame's own alpha is
        // kept.
        const std::uint32_t sum =
            (dwBelow >> shift & 0xFF) * (255 - alpha) + (dwAbove >> shift & 0xFF) * alpha;
        dwResult |= sum / 255 << shift;
    }
    return dwResult;
}

}  // namespace

std::optional<SsCursorImage> SsCursorImage::FromBits(const SsCursorBits& stBits) {
    if (!IsComplete(stBits)) return std::nullopt;

    SsCursorImage image{stBits.dwWidth, stBits.dwHeight, stBits.ucHotX, stBits.ucHotY};
    bool bHasAlpha = false;
    for (std::uint32_t y = 0; y < image.dwHeight; ++y) {
        for (std::uint32_t x = 0; x < image.dwWidth; ++x) {
            image.pixels.push_back(PixelAt(stBits, x, y));
            bHasAlpha |= (image.pixels.back().dwColor & kAlpha) != 0;
        }
    }
    // If no pixel has alpha, blending would draw nothing, so the mask decides instead.
    if (stBits.color) image.eMode = bHasAlpha ? Mode::Blended : Mode::Masked;
    return image;
}

std::uint32_t SsCursorImage::Over(std::uint32_t dwFramePixel, std::uint32_t x, std::uint32_t y) const {
    // There is no bounds check; x and y must lie within the image.
    const Pixel& pixel = pixels[y * dwWidth + x];
    if (eMode == Mode::Blended) return Blend(dwFramePixel, pixel.dwColor);
    if (eMode == Mode::Stamped) {
        // With zero alpha the colour is XORed in: black leaves the frame's colour alone, white
        // inverts it.
        return (pixel.dwColor & kAlpha ? pixel.dwColor : dwFramePixel ^ pixel.dwColor) | kAlpha;
    }
    // A mask of all ones keeps the frame pixel and zero clears it; the colour is then XORed in.
    const std::uint32_t dwMasked = (dwFramePixel & pixel.dwMask) ^ pixel.dwColor;
    return eMode == Mode::Masked ? dwMasked | kAlpha : dwMasked;
}
