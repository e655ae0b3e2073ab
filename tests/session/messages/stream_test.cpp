/*
 * Checks the byte stream that messages are written to and read from. Put and Get work at a
 * position that moves with them, Append adds at the end and leaves the position alone, and Compact
 * discards what lies before it. A stream built over existing data is for reading, and the tests
 * hold it to the bounds of that data.
 */
#include "t120/communication/h/stream.h"

#include <gmock/gmock.h>

#include <climits>

#include "tests/session/wire_bytes.h"

namespace test {
namespace {

Bytes Content(const CSsStream& stream) {
    return {stream.GetBuffer(), stream.GetBuffer() + stream.GetLength()};
}

TEST(Stream, OverwritesInPlaceAndKeepsItsBytesWhenItGrows) {
    CSsStream stream;
    stream.Put(std::uint8_t{1}, std::uint32_t{0x05040302});
    EXPECT_EQ(stream.GetCapacity(), 4097u);
    // Position 1 holds 02 03, which become AA BB. The length stays 5 and the position moves to 3.
    stream.Seek(1, SS_SEEK_BEGIN);
    stream.Put(std::uint16_t{0xBBAA});
    EXPECT_EQ(Content(stream), Hex("01 AABB 0405"));

    // 5 and 5000 bytes exceed the capacity of 4097, so the stream has to grow.
    const Bytes large(5000, 0xEE);
    EXPECT_EQ(stream.Append(large.data(), 5000), 5000u);
    EXPECT_EQ(stream.GetPosition(), 3u);
    EXPECT_EQ(Content(stream), Hex("01 AABB 0405" + Repeat("EEEEEEEEEE", 1000)));

    // The three bytes before the position go, and 5005 - 3 = 5002 remain.
    EXPECT_EQ(stream.Compact(), 5002u);
    CSsStream copy;
    copy.CopyFrom(stream, 3);
    EXPECT_EQ(Content(copy), Hex("0405EE"));
    copy.CopyFrom(stream, UINT32_MAX);
    EXPECT_EQ(Content(copy), Content(stream));
}

TEST(Stream, AWriteThatWouldWrapItsLengthIsLostAndSaysSo) {
    CSsStream stream;
    stream.Put(std::uint32_t{7});
    const std::uint8_t byte = 0;
    // 4 + (UINT32_MAX - 2) wraps round to 1, which would seem to fit. The source is a single byte,
    // so a copy of this length would also read far beyond it.
    stream.Write(&byte, UINT32_MAX - 2);
    EXPECT_EQ(stream.Append(&byte, UINT32_MAX - 100), 0u);
    EXPECT_EQ(Content(stream), Hex("07000000"));
    EXPECT_FALSE(stream.IsValid());
}

TEST(Stream, ReadsNoFurtherThanTheDataAndNeverChangesIt) {
    const Bytes data = Hex("01 020304");
    CSsStream stream(data.data(), 4);
    // This write is dropped without moving the position, so the Get below still reads 01.
    stream.Put(std::uint8_t{9});
    std::uint8_t first = 0;
    stream.Get(first);
    EXPECT_EQ(stream.Compact(), 3u);

    Bytes rest(4, 0xEE);
    EXPECT_EQ(stream.Read(rest.data(), UINT32_MAX), 3u);
    EXPECT_EQ(stream.Read(rest.data(), 1), 0u);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(rest, Hex("020304 EE"));
    EXPECT_EQ(data, Hex("01 020304"));
}

TEST(Stream, SeekStaysWithinTheData) {
    // The result is not the new position: 10 from the start stops at 5 but returns 10, and 1 from
    // position 2 lands on 3 but returns 5. An unknown origin, or a step outward from either end,
    // leaves the position at 2.
    const struct {
        std::uint32_t origin;
        std::int32_t offset;
        std::uint32_t position;
        std::int32_t result;
    } cases[] = {
        {0, -1, 2, -1}, {0, 3, 3, 3},  {0, 10, 5, 10}, {1, 1, 3, 5},  {1, INT_MAX, 5, 5}, {1, -2, 0, 0},
        {1, -1, 1, 1},  {1, -5, 0, 5}, {2, 1, 2, 0},   {2, -1, 4, 4}, {2, INT_MIN, 0, 0}, {7, 1, 2, 5},
    };
    const Bytes data(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
        CSsStream stream(data.data(), 5);
        stream.Skip(2);
        EXPECT_EQ(stream.Seek(c.offset, c.origin), c.result);
        EXPECT_EQ(stream.GetPosition(), c.position);
    }
}

TEST(Stream, ATextEndsWhereItsBytesDo) {
    CSsStream out;
    out.WriteString("hi");
    out.WriteString(nullptr);
    EXPECT_EQ(Content(out), Hex("0200 6869 0000"));

    const struct {
        const char* hex;
        std::uint32_t consumed;
        const char* text;
    } cases[] = {
        {"0200 6869 21", 4, "hi"}, {"0000 68", 2, ""}, {"0400 68", 3, "h"}, {"0500 6868686868", 2, "????"}};
    for (const auto& c : cases) {
        const Bytes data = Hex(c.hex);
        CSsStream in(data.data(), data.size());
        // The filler shows whether the text was touched. Five characters exceed the limit of 4, so
        // the length alone is consumed and the filler stays.
        char text[] = "????";
        EXPECT_EQ(in.ReadString(text, 4), c.consumed) << c.hex;
        EXPECT_EQ(in.GetPosition(), c.consumed) << c.hex;
        EXPECT_STREQ(text, c.text) << c.hex;
    }
}

}  // namespace
}  // namespace test
