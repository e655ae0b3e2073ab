/*
 * Checks the BGRX to I420 conversion on a synthetic 70 by 48 picture, first against the scaler's
 * output and then against itself when done in bands. Target frames start out filled with a marker
 * byte, so a sample that the conversion skipped can be told from one that it wrote. Both tests
 * walk the three planes through one helper, which reports chroma rows in luma coordinates so that
 * one row range serves all planes.
 */
#include "platform/video/picture/bgrx_to_i420.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/video/picture/scaler.h"

namespace video {
namespace {

constexpr Size kSize{70, 48};  // a width that is no multiple of the vector width
constexpr std::uint8_t kUntouched = 0x5A;

// Greys, primaries, ramps and noise.
Frame Picture() {
    Frame picture = AllocateFrame(kSize, kBgrx);
    std::mt19937 random(7);
    for (int y = 0; y < kSize.height; ++y) {
        // The generator has a fixed seed, so the noise is the same on each run and a failure can
        // be repeated.
        std::uint8_t* row = RowOf(*picture, y);
        for (int x = 0; x < kSize.width; ++x) {
            std::uint8_t* pixel = row + x * kBytesPerPixel;
            const int band = y / 12;
            for (int channel = 0; channel < 3; ++channel) {
                // Rows 0 to 11 ramp from 0 at x = 0 to 255 at x = 69, equal in all channels. Rows
                // 12 to 23 hold stripes 10 pixels wide with one channel full: x = 0 to 9 fills
                // channel 0, x = 10 to 19 channel 1, and x = 30 starts over.
                pixel[channel] = band == 0   ? static_cast<std::uint8_t>(x * 255 / (kSize.width - 1))
                                 : band == 1 ? static_cast<std::uint8_t>((x / 10 % 3 == channel) * 255)
                                             : static_cast<std::uint8_t>(random());
            }
            pixel[3] = 0;
        }
    }
    return picture;
}

Frame Untouched() {
    Frame frame = AllocateFrame(kSize, AV_PIX_FMT_YUV420P);
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? kSize.height : kSize.height / 2;
        std::memset(frame->data[plane], kUntouched, static_cast<std::size_t>(frame->linesize[plane]) * rows);
    }
    return frame;
}

// Calls `check` with each sample of both frames, by plane and row.
template <class Check>
void ForEachSample(const AVFrame& a, const AVFrame& b, Check check) {
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane == 0 ? 0 : 1;
        for (int y = 0; y < kSize.height >> shift; ++y) {
            for (int x = 0; x < kSize.width >> shift; ++x) {
                // Chroma row 8 is reported as 16, the first of the two luma rows it covers.
                check(plane, y << shift, a.data[plane][y * a.linesize[plane] + x],
                      b.data[plane][y * b.linesize[plane] + x]);
            }
        }
    }
}

TEST(BgrxToI420, GivesWhatLibswscaleGivesToWithinAStep) {
    const Frame picture = Picture();
    Frame expected = Untouched();
    ASSERT_TRUE(Scaler().Convert(*picture, *expected));
    Frame converted = Untouched();
    ConvertBgrxToI420(*picture, *converted, {0, kSize.height});

    int worst = 0;
    ForEachSample(*converted, *expected, [&](int plane, int y, int got, int want) {
        worst = std::max(worst, std::abs(got - want));
        EXPECT_LE(std::abs(got - want), 1) << "plane " << plane << " row " << y;
    });
    EXPECT_LE(worst, 1);
}

TEST(BgrxToI420, ConvertsOnlyItsRowsAndBandsJoinWithoutASeam) {
    const Frame picture = Picture();
    Frame whole = Untouched();
    ConvertBgrxToI420(*picture, *whole, {0, kSize.height});

    // Both limits are even because two luma rows share a chroma row: rows 16 to 25 own chroma rows
    // 8 to 12 whole.
    const Rows band{16, 26};
    Frame banded = Untouched();
    ConvertBgrxToI420(*picture, *banded, band);
    ForEachSample(*banded, *whole, [&](int plane, int y, int got, int want) {
        const bool inside = y >= band.first && y < band.end;
        EXPECT_EQ(got, inside ? want : kUntouched) << "plane " << plane << " row " << y;
    });

    // The rows on either side are filled in afterwards, into the same frame, so a call that wrote
    // past its range would spoil the band already there.
    ConvertBgrxToI420(*picture, *banded, {0, band.first});
    ConvertBgrxToI420(*picture, *banded, {band.end, kSize.height});
    ForEachSample(*banded, *whole, [&](int plane, int y, int got, int want) {
        EXPECT_EQ(got, want) << "plane " << plane << " row " << y;
    });
}

}  // namespace
}  // namespace video
