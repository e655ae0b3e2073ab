#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/x11/rect.h"

namespace test {

using Colour = std::uint32_t;  // 0xRRGGBB

// Compare two with EXPECT_EQ(Difference(actual, expected), ""), which says where they differ.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;  // top row first

    static Picture Solid(int width, int height, Colour colour);

    // Gradients under a grid of sharp blocks: any shift, flip or swap of channels shows, and it survives
    // scaling and video coding. Each seed gives another. No channel is below 16 or above 239.
    static Picture Pattern(int width, int height, int seed = 0);

    // From rows of B, G, R, X bytes; X is dropped. A stride of 0 means packed rows.
    static Picture FromBgrx(const void* rows, int width, int height, int stride = 0);

    Colour& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    Picture Crop(const x11::Rect& area) const;

    // Lays `other` over this one with its corner at (x, y); what sticks out is cut off.
    Picture& Paste(const Picture& other, int x, int y);

    // The pixels whose every channel is within `tolerance` of the colour's.
    int Count(Colour colour, int tolerance = 0) const;

    // For a person to look at.
    void SavePpm(const std::string& path) const;

    bool operator==(const Picture&) const = default;
};

// Empty when the sizes are equal and no channel differs by more than `tolerance`.
std::string Difference(const Picture& actual, const Picture& expected, int tolerance = 0);

// In dB, over the three channels: infinite for equal pictures, 0 for different sizes.
double Psnr(const Picture& a, const Picture& b);

std::ostream& operator<<(std::ostream& stream, const Picture& picture);

}  // namespace test
