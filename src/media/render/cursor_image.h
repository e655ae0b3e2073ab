#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A cursor's bits as they travel. The mask has one bit a pixel, the most significant first.
struct SsCursorBits {
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    std::uint8_t ucHotX = 0;
    std::uint8_t ucHotY = 0;
    std::span<const std::uint8_t> mask;  // the AND lines; without colour, the XOR lines follow
    std::uint32_t dwMaskStride = 0;
    std::optional<std::span<const std::uint8_t>> color;  // blue, green, red, alpha
    std::uint32_t dwColorStride = 0;
};

// A cursor, unpacked for drawing.
struct SsCursorImage {
    enum class Mode {
        Monochrome,  // (frame AND mask) XOR colour
        Masked,      // the same, made opaque
        Blended,     // weighted by the colour's alpha
        Stamped,     // the colour where it has any alpha, else frame XOR colour; made opaque
    };
    struct Pixel {
        std::uint32_t dwMask = 0;  // all ones or 0
        std::uint32_t dwColor = 0;
    };

    // None when the bits' lengths or strides do not cover their size.
    static std::optional<SsCursorImage> FromBits(const SsCursorBits& stBits);
    // The built-in image of an SsCursorType; the arrow for a code that has none.
    static const SsCursorImage& Template(std::uint32_t dwShape);
    // None when the file holds no colour cursor.
    static std::optional<SsCursorImage> FromFile(const char* szPath);

    // What a frame pixel becomes under the image's pixel (x, y).
    std::uint32_t Over(std::uint32_t dwFramePixel, std::uint32_t x, std::uint32_t y) const;

    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    std::uint32_t dwHotX = 0;
    std::uint32_t dwHotY = 0;
    Mode eMode = Mode::Monochrome;
    std::vector<Pixel> pixels;  // row by row
};
