#pragma once

#include <cstdint>
#include <vector>

#include "platform/capture/picture_history.h"

namespace capture {

// Scales BGRX pictures of packed rows by area: each pixel becomes the mean of what it covers. No stroke of a
// letter is skipped or smeared beyond its pixel, and a change touches only the rows that it lies in.
class Scaler {
public:
    Scaler(int source_width, int source_height, int width, int height);

    // Brings the picture up to date after those rows of the source have changed, and gives the rows of the
    // picture that it has drawn again.
    Rows Update(const std::uint32_t* source, const Rows& changed);

    const std::uint32_t* pixels() const { return pixels_.data(); }

private:
    // The source pixels under one pixel of the picture, along one axis.
    struct Footprint {
        int first = 0;
        std::vector<std::uint32_t> weights;  // they add up to 256
    };

    // A weighted mean in the making. Red and blue share a word, each with room for its sum.
    struct Mean {
        std::uint32_t red_blue = 0x800080;  // a half, for rounding
        std::uint32_t green = 0x8000;

        void Add(std::uint32_t pixel, std::uint32_t weight) {
            red_blue += (pixel & 0xFF00FF) * weight;
            green += (pixel & 0xFF00) * weight;
        }
        std::uint32_t pixel() const { return (red_blue >> 8 & 0xFF00FF) | (green >> 8 & 0xFF00); }
    };

    static std::vector<Footprint> Footprints(int source_length, int length);
    void ScaleRow(const std::uint32_t* source, const Footprint& rows, std::uint32_t* out);

    const std::vector<Footprint> columns_;
    const std::vector<Footprint> rows_;
    std::vector<Mean> column_means_;
    std::vector<std::uint32_t> blended_row_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace capture
