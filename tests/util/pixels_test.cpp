#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "tests/support/fake_clock.h"
#include "util/frame_check.h"
#include "util/memory_copy.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Copy = void (*)(void*, const void*, std::size_t);

void ExpectSameAsMemcpy(Copy copy) {
    constexpr std::size_t kTwoMiB = 2 << 20;
    constexpr std::size_t kMargin = 64;
    Bytes source(kTwoMiB + 8 * kMargin);
    std::generate(source.begin(), source.end(), std::minstd_rand());

    for (const std::size_t size : {std::size_t{1}, 16ul, 17ul, 32ul, 33ul, 255ul, 300ul, 4099ul, kTwoMiB,
                                   kTwoMiB + 1, kTwoMiB + 333}) {
        for (const std::size_t from : {0, 1, 16, 31}) {
            for (const std::size_t to : {0, 1, 16, 31}) {
                Bytes actual(size + 2 * kMargin), expected(actual.size());
                copy(&actual[to], &source[from], size);
                std::memcpy(&expected[to], &source[from], size);
                ASSERT_TRUE(actual == expected) << size << " bytes from " << from << " to " << to;
            }
        }
    }
}

TEST(MemoryCopy, Sse2GivesTheBytesOfMemcpy) {
    ExpectSameAsMemcpy(SsMemcpySse2);
}

TEST(MemoryCopy, AvxGivesTheBytesOfMemcpy) {
    if (!__builtin_cpu_supports("avx")) GTEST_SKIP() << "no AVX";
    ExpectSameAsMemcpy(SsMemcpyAvx);
}

TEST(MemoryCopy, RefusesNothingAndTooMuch) {
    char destination[4] = "abc";
    EXPECT_EQ(MacroMemcpy(destination, 4, "wxyz", 5), nullptr);
    EXPECT_EQ(MacroMemcpy(destination, 4, "wxyz", 0), nullptr);
    EXPECT_EQ(MacroMemcpy(destination, 4, "w", 1), destination);
    EXPECT_STREQ(destination, "wbc");
}

// The buffers are exact, so the address sanitizer sees any byte read outside the picture.
TEST(FrameBlack, FindsOneColouredPixelAtAnySize) {
    test::FakeClock clock(0);
    for (const std::uint32_t width : {1, 2, 3, 5, 64}) {
        for (const std::uint32_t height : {1, 2, 14, 15, 19, 20, 21, 100}) {
            clock.Advance(7919);
            Bytes pixels(width * height * 4);
            for (std::size_t i = 3; i < pixels.size(); i += 4)
                pixels[i] = 0xFF;
            EXPECT_TRUE(IsFrameBlack(pixels.data(), SS_LAYOUT_COLOR_LOW, width, height, width * 4));
            EXPECT_FALSE(IsFrameBlack(pixels.data(), SS_LAYOUT_COLOR_HIGH, width, height, width * 4));
            pixels[pixels.size() - 2] = 1;
            EXPECT_FALSE(IsFrameBlack(pixels.data(), SS_LAYOUT_COLOR_LOW, width, height, width * 4));

            Bytes planar(width * height + 2 * (width / 2) * (height / 2), 128);
            EXPECT_FALSE(IsFrameBlack(planar.data(), SS_LAYOUT_PLANAR_YUV, width, height, width));
            std::fill_n(planar.begin(), width * height, 0);
            EXPECT_TRUE(IsFrameBlack(planar.data(), SS_LAYOUT_PLANAR_YUV, width, height, width));
        }
    }
    EXPECT_FALSE(IsFrameBlack(SsBmpData{}));
}

}  // namespace
