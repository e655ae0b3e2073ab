/*
 * Compares two routes from 32-bit pixels to I420, a portable and a vector one, with a plain model
 * of each. Convert runs one of them into a buffer of exactly I420Size bytes, and Reference works
 * out the same bytes sample by sample. The two round differently and take chroma from different
 * pixels, so each has its own expected values.
 */
#include "media/render/rgb_to_i420.h"

#include <gmock/gmock.h>

#include <array>
#include <random>

#include "tests/media/render/test_frame.h"

namespace {

using test::Picture;
using Bytes = std::vector<std::uint8_t>;

Bytes Convert(Picture picture, bool vector_path) {
    Bytes i420(I420Size(picture.width, picture.height));
    const SsI420Planes planes = I420Planes(i420.data(), picture.width, picture.height);
    const std::size_t stride = picture.width * sizeof(test::Colour);
    if (vector_path) {
        EXPECT_TRUE(ArgbToI420Simd(BytesOf(picture), stride, planes, picture.width, picture.height));
    } else {
        ArgbToI420C(BytesOf(picture), stride, planes, picture.width, picture.height);
    }
    return i420;
}

// The two sets of rules, sample by sample.
Bytes Reference(const Picture& picture, bool vector_path) {
    const auto channel = [&](int x, int y, int shift) {
        // The last row of an odd height is paired with itself.
        return static_cast<int>(picture.at(x, std::min(y, picture.height - 1)) >> shift & 0xFF);
    };
    // Chroma follows the vector rule only in whole blocks of 16 columns: width 50 gives 48, and
    // the last 2 use the portable rule.
    const int vector_columns = vector_path ? picture.width / 16 * 16 : 0;
    Bytes i420;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int b = channel(x, y, 0), g = channel(x, y, 8), r = channel(x, y, 16);
            // Luma asks just whether there is a vector block, so from width 16 the leftover
            // columns use the vector weights too.
            i420.push_back(16 + (vector_columns ? (13 * b + 65 * g + 33 * r) >> 7
                                                : (25 * b + 129 * g + 66 * r + 128) >> 8));
        }
    }
    for (const auto& weights : {std::array{112, -74, -38}, std::array{-18, -94, 112}}) {
        for (int y = 0; y < picture.height; y += 2) {
            for (int x = 0; x < picture.width; x += 2) {
                const bool averaged = x < vector_columns;
                int sum = averaged ? 0 : 128;
                for (int c = 0; c < 3; ++c) {
                    // Averages down first and then across, rounding up each time: a 2 x 2 block of
                    // 255, 0, 0, 0 gives 128 and 0, then 64. The portable rule takes the upper
                    // left 255 alone.
                    const auto column = [&](int at) {
                        return (channel(at, y, 8 * c) + channel(at, y + 1, 8 * c) + 1) / 2;
                    };
                    sum +=
                        weights[c] * (averaged ? (column(x) + column(x + 1) + 1) / 2 : channel(x, y, 8 * c));
                }
                i420.push_back((sum >> 8) + 128);
            }
        }
    }
    return i420;
}

TEST(RgbToI420, BothPathsGiveTheKnownValues) {
    using Yuv = std::array<int, 3>;
    const struct {
        test::Colour top_left;
        test::Colour others;
        Yuv portable;
        Yuv vector;
    } kCases[] = {
        {0xFFFFFF, 0xFFFFFF, {235, 128, 128}, {237, 128, 128}},
        {0xFF0000, 0xFF0000, {82, 90, 240}, {81, 90, 239}},
        {0xFF0000, 0x0000FF, {82, 90, 240}, {81, 202, 142}},
    };
    for (const auto& c : kCases) {
        // In the last case U is 90 when only the red corner counts, and 202 when blue averages to
        // 192 and red to 64: ((112 * 192 - 38 * 64) >> 8) + 128.
        Picture picture = Picture::Solid(16, 2, c.others);
        picture.at(0, 0) = c.top_left;
        for (const bool vector_path : {false, true}) {
            const Bytes i420 = Convert(picture, vector_path);
            // 32 luma bytes come first, then 8 of U from index 32 and 8 of V from 40.
            ASSERT_EQ(i420.size(), 48U);
            EXPECT_EQ((Yuv{i420[0], i420[32], i420[40]}), vector_path ? c.vector : c.portable);
        }
    }
}

TEST(RgbToI420, EverySizeIsConvertedWholeWithinItsBuffer) {
    // The default seed makes the noise the same on every run.
    std::mt19937 noise;
    for (const int width : {1, 2, 15, 16, 17, 30, 32, 47, 50}) {
        for (const int height : {1, 2, 5, 6}) {
            Picture picture = Picture::Solid(width, height, 0);
            std::generate(picture.pixels.begin(), picture.pixels.end(), std::ref(noise));
            for (const bool vector_path : {false, true}) {
                EXPECT_EQ(Convert(picture, vector_path), Reference(picture, vector_path))
                    << width << "x" << height << ", vector path: " << vector_path;
            }
        }
    }
}

}  // namespace
