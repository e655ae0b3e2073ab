/*
 * Runs screen pictures through an encoder and a decoder and checks that what comes out is exact,
 * small and refused when it cannot be right. Link holds one of each together with the screen that
 * both work on: a test changes the screen, encodes it, and decodes the frame against it. Frames
 * build on earlier ones, so skipping, repeating or reordering them is how the tests provoke
 * refusals. Decode compares with the screen as it is now, so a frame has to be decoded before the
 * screen changes again.
 */
#include "platform/screencodec/screen_codec.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;

constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kUntouched = 0x12345678;
constexpr int kPadding = 3;  // pixels behind each row of a decoded picture

// An encoder and a decoder for one size, and a screen that starts as noise.
class Link {
public:
    // The generator keeps its default seed, so each run produces the same noise.
    Link(int picture_width, int picture_height) : width(picture_width), height(picture_height) {
        EXPECT_EQ(encoder->Init(width, height, 32), AS_OK);
        EXPECT_EQ(decoder->Init(width, height, width, height, 32), AS_OK);
        Scribble(0, 0, width, height);
    }

    // Right and bottom are exclusive, and right must be greater than left.
    void Scribble(int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            // The end is one past the last pixel, which avoids indexing beyond the screen in the
            // bottom row. The generator goes by reference, since a copy would fill each row with
            // the same noise.
            std::generate(&At(left, y), &At(right - 1, y) + 1, std::ref(random));
        }
    }

    // Moves the columns from `left` on up by `rows` (down when negative); noise comes into view.
    void Scroll(int left, int rows) {
        const Pixels before = screen;
        Scribble(left, 0, width, height);
        // Row y comes from row y + rows, within the picture. For a height of 480 and 8 rows, rows
        // 0 to 471 are copied and 472 to 479 stay noise; a shift of the full height or more copies
        // nothing.
        for (int y = std::max(0, -rows); y < std::min(height, height - rows); ++y) {
            std::copy_n(&before[(y + rows) * width + left], width - left, &At(left, y));
        }
    }

    AsResult EncodeInto(Bytes& frame, bool key = false) {
        const AsPicture picture = Describe(screen, width);
        // The frame's size on entry is the room offered, and the encoder replaces it with the
        // length used.
        auto length = static_cast<std::uint32_t>(frame.size());
        const AsResult result = encoder->Encode(&picture, key, frame.data(), &length, nullptr, nullptr, 0);
        frame.resize(length);
        return result;
    }

    Bytes Encode(bool key = false) {
        Bytes frame(screen.size() * 4);
        EXPECT_EQ(EncodeInto(frame, key), AS_OK);
        return frame;
    }

    // Into a fresh buffer, which must then hold the screen, or after a refusal be as it was.
    AsResult Decode(const Bytes& frame) {
        // The padding holds a known value, so writing past the end of a row shows up as a
        // difference.
        Pixels output((width + kPadding) * height, kUntouched);
        Pixels expected = output;
        const AsPicture picture = Describe(output, width + kPadding);
        const AsResult result = decoder->Decode(frame.data(), frame.size(), &picture);
        for (int index = 0; result == AS_OK && index < width * height; ++index) {
            // Skips the padding of the rows above: at a width of 64, pixel 64 lands at 67. The
            // decoder sets the top byte, whatever the noise had there.
            expected[index + index / width * kPadding] = screen[index] | kOpaque;
        }
        EXPECT_TRUE(output == expected) << "result " << result;
        return result;
    }

    // Returns the frame's length.
    std::size_t Send() {
        const Bytes frame = Encode();
        EXPECT_EQ(Decode(frame), AS_OK);
        return frame.size();
    }

    std::uint32_t& At(int x, int y) { return screen[y * width + x]; }

    // The row length is in pixels and becomes bytes here. The result points into the pixels, which
    // must outlive it.
    AsPicture Describe(Pixels& pixels, std::uint32_t row_length) const {
        return {reinterpret_cast<std::uint8_t*>(pixels.data()), row_length * 4,
                static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 32};
    }

    // The size comes before the screen because members are initialised in this order and the
    // screen is allocated from it.
    const int width;
    const int height;
    std::mt19937 random;
    Pixels screen = Pixels(width * height);
    const std::unique_ptr<IAsEncoder, AsCodecDeleter> encoder{CreateAsEncoder(AS_CODEC_VERSION)};
    const std::unique_ptr<IAsDecoder, AsCodecDeleter> decoder{CreateAsDecoder(AS_CODEC_VERSION)};
};

TEST(ScreenCodec, IsLosslessThroughNoiseEditsAndScrollingAtAnySize) {
    for (const auto& [width, height] : {std::pair{16, 16}, {64, 32}, {65, 17}, {1, 300}, {333, 101}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        Link link(width, height);
        link.Send();
        for (int round = 0; round < 40; ++round) {
            const auto x = static_cast<int>(link.random() % width);
            const auto y = static_cast<int>(link.random() % height);
            // Shifts by -20 to 20 rows, which for the lowest picture can exceed its height. In
            // rounds divisible by 6 neither line runs, so an unchanged screen is sent as well.
            if (round % 2) link.Scroll(x, static_cast<int>(link.random() % 41) - 20);
            // Stays within the low 24 bits, since a change in the top byte would not be visible
            // after decoding.
            if (round % 3) link.At(x, y) ^= 1 << (round % 24);
            link.Send();
        }
    }
}

TEST(ScreenCodec, SendsOnlyWhatIsNew) {
    Link link(640, 480);
    const std::size_t whole = link.Send();

    const std::size_t still = link.Send();
    EXPECT_GT(still, 0u);
    EXPECT_LT(still, 16u);

    link.Scribble(100, 100, 108, 110);
    // Only 80 pixels are new, about 240 bytes at three bytes each, against some 900,000 for the
    // whole screen of noise.
    EXPECT_LT(link.Send(), whole / 200);

    // At most 30 rows of 512 pixels come into view, about 46,000 bytes, so the limit holds only if
    // the scrolled part is not sent again.
    for (const int rows : {8, -8, 3, -30}) {
        link.Scroll(128, rows);
        EXPECT_LT(link.Send(), whole / 12) << "scrolled by " << rows;
    }
}

TEST(ScreenCodec, BuildsOnlyOnThePictureThatItHolds) {
    Link link(128, 96);
    // This frame is dropped, so the decoder has no picture when the next one arrives.
    link.Encode();
    EXPECT_EQ(link.Decode(link.Encode()), AS_ERR_NO_REFERENCE) << "joined on a still screen";
    EXPECT_EQ(link.Decode(link.Encode(/*key=*/true)), AS_OK);

    link.Scroll(0, 5);
    const Bytes scrolled = link.Encode();
    EXPECT_EQ(link.Decode(scrolled), AS_OK);
    EXPECT_EQ(link.Decode(scrolled), AS_OK) << "a repeat does not scroll again";
    link.Scroll(0, 5);
    link.Send();
    EXPECT_EQ(link.Decode(scrolled), AS_ERR_NO_REFERENCE) << "late";

    link.Scroll(0, 5);
    // Encoded but never decoded, so the frame after it builds on a picture that the decoder lacks.
    link.Encode();
    link.Scroll(0, 5);
    EXPECT_EQ(link.Decode(link.Encode()), AS_ERR_NO_REFERENCE) << "after a loss";
}

TEST(ScreenCodec, SurvivesEveryDamagedByteAndEveryCut) {
    Link link(70, 48);
    std::fill(link.screen.begin(), link.screen.end(), 0);
    link.Scribble(0, 10, 4, 20);
    link.Send();
    // The two rows that wrap to the bottom are blank, so this is a clean scroll by two; with the
    // one changed pixel, the frame needs both shifted and new content and stays short.
    std::rotate(link.screen.begin(), link.screen.begin() + 2 * link.width, link.screen.end());
    link.At(69, 47) = 1;
    const Bytes frame = link.Encode();

    for (std::size_t index = 0; index < frame.size(); ++index) {
        SCOPED_TRACE(index);
        // The cuts run from an empty frame to one that lacks only its last byte.
        EXPECT_NE(link.Decode(Bytes(frame.begin(), frame.begin() + index)), AS_OK);
        Bytes damaged = frame;
        damaged[index] ^= 0xFF;
        EXPECT_NE(link.Decode(damaged), AS_OK);
    }
    EXPECT_EQ(link.Decode(frame), AS_OK) << "the refusals left the decoder as it was";
}

// Builds frames by hand around payloads that decompress properly, so the refusal has to come from
// the checks on the content. For 17 rows, a shift of 2 would make the first tile read rows 2 to
// 17, one past the last row, 16, and 0xFFFF is -1, one above the first.
TEST(ScreenCodec, ChecksAWellCompressedPayloadBeforeUsingIt) {
    constexpr std::uint8_t kKey = 1, kDelta = 2;
    constexpr std::uint8_t kKept = 0, kShifted = 1, kLiteral = 2;
    const struct {
        const char* name;
        std::uint8_t kind;
        Bytes payload;  // the shift, then a tile of 16 rows and one of a single row, then pixels
        AsResult result = AS_ERR_BAD_FRAME;
    } cases[] = {
        {"a shift below the picture", kDelta, {2, 0, kShifted, kKept}},
        {"a shift above the picture", kDelta, {0xFF, 0xFF, kShifted, kKept}},
        {"an unknown tile", kDelta, {0, 0, 3, kKept}},
        {"too few tiles", kDelta, {0, 0, kKept}},
        {"too few pixels", kDelta, {0, 0, kKept, kLiteral, 1, 2}},
        {"too many pixels", kDelta, {0, 0, kKept, kLiteral, 1, 2, 3, 4}},
        {"more than a picture", kDelta, Bytes(1 << 20)},
        {"a key frame that keeps a tile", kKey, {0, 0, kKept, kLiteral, 1, 2, 3}},
        {"sound", kDelta, {1, 0, kShifted, kLiteral, 1, 2, 3}, AS_OK},
    };
    Link link(1, 17);
    // The payload of 2 + 2 + 17 * 3 = 55 bytes and the header of 9 nearly fill the 68 bytes that
    // Encode would offer, before any overhead of zstd.
    Bytes first(200);
    ASSERT_EQ(link.EncodeInto(first), AS_OK);
    ASSERT_EQ(link.Decode(first), AS_OK);
    // Makes the screen what the sound frame describes: everything up by one row, then a new last
    // pixel from the bytes 1, 2, 3, lowest first.
    link.Scroll(0, 1);
    link.At(0, 16) = 0x030201;

    for (const auto& test : cases) {
        // After the kind come the width 1 and the height 17, two bytes each with the low byte
        // first. The sound case stands last because it is the one that changes the decoder's
        // picture.
        Bytes frame{test.kind, 1, 0, 17, 0, 2, 0, 0, 0};
        Bytes compressed(1000);
        compressed.resize(
            ZSTD_compress(compressed.data(), compressed.size(), test.payload.data(), test.payload.size(), 1));
        frame.insert(frame.end(), compressed.begin(), compressed.end());
        EXPECT_EQ(link.Decode(frame), test.result) << test.name;
    }
}

TEST(ScreenCodec, AFrameThatDidNotFitIsSentAgain) {
    Link link(64, 64);
    link.Send();
    link.Scroll(0, 4);
    Bytes small(100);
    // Four new rows of 64 noise pixels need far more than 100 bytes. The encoder must not count
    // this picture as sent, or the next frame would build on one that the decoder never got.
    EXPECT_EQ(link.EncodeInto(small), AS_ERR_NO_ROOM);
    link.Send();
}

TEST(ScreenCodec, RefusesOtherGeometries) {
    Link link(64, 32);
    // Has the same number of pixels, so comparing only the total would not tell the two apart.
    Link other(32, 64);
    const Bytes frame = link.Encode();
    EXPECT_EQ(other.Decode(frame), AS_ERR_BAD_FRAME);

    const AsPicture tall = other.Describe(other.screen, 32);
    const AsPicture short_rows = link.Describe(link.screen, 63);
    EXPECT_EQ(link.decoder->Decode(frame.data(), frame.size(), &tall), AS_ERR_ARGUMENT);
    EXPECT_EQ(link.decoder->Decode(frame.data(), frame.size(), &short_rows), AS_ERR_ARGUMENT);

    // A failed Init leaves the decoder unusable, even for a frame of the right size.
    EXPECT_EQ(link.decoder->Init(64, 32, 64, 32, 24), AS_ERR_ARGUMENT);
    EXPECT_EQ(link.Decode(frame), AS_ERR_NOT_READY);
}

}  // namespace
