/*
 * Checks the text and byte streams and the conversion between UTF-8 and UTF-16, mainly at their
 * edges: growth, reading past the end and malformed input.
 */
#include <gtest/gtest.h>

#include "platform/util/byte_stream.h"
#include "platform/util/text_stream.h"
#include "platform/util/unicode.h"

namespace {

TEST(TextStream, PrintsEveryKindOfValueAndGrows) {
    enum class Small : std::uint8_t { kSeven = 7 };
    // Starts small so that the text has to grow. Eight-bit integers must print as numbers, not
    // characters.
    MC_Text_Stream text(4, 2);
    text << std::uint8_t{200} << ' ' << std::int8_t{-3} << ' ' << UINT64_MAX << ' ' << true << ' ' << 0.1f
         << ' ' << Small::kSeven << ' ' << reinterpret_cast<int*>(0xBEEF) << ' ' << u"wide é" << ' '
         << static_cast<const char*>(nullptr);
    EXPECT_STREQ(text.c_str(), "200 -3 18446744073709551615 1 0.1 7 0xbeef wide é (null)");
    text.reset(0);
    EXPECT_STREQ((text << "again").c_str(), "again");
}

TEST(ByteStream, ReadsLittleEndianAndYieldsZeroPastTheEnd) {
    const std::uint8_t bytes[] = {9, 1, 2, 3, 4, 5, 6};
    MC_Byte_Stream stream(bytes, sizeof bytes);
    std::uint8_t first = 0, after_end = 1;
    std::uint32_t whole = 0, cut = 1;
    // After 9 and 0x04030201 two bytes remain, too few for cut. That read gives zero and uses them
    // up, so after_end is zero too.
    stream >> first >> whole >> cut >> after_end;
    EXPECT_EQ(first, 9);
    EXPECT_EQ(whole, 0x04030201u);
    EXPECT_EQ(cut, 0u);
    EXPECT_EQ(after_end, 0);
}

TEST(Unicode, ConvertsEveryLengthBothWays) {
    EXPECT_EQ(mc_to_utf16("aé€😀"), u"aé€😀");
    EXPECT_EQ(mc_to_utf8(u"aé€😀"), "aé€😀");
}

TEST(Unicode, ReplacesWhatIsMalformed) {
    // In order: a stray continuation byte, an overlong form, a cut sequence, a surrogate, a value
    // above U+10FFFF and a byte that UTF-8 never uses. Each gives a single replacement, and the x
    // after it survives.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_EQ(mc_to_utf16(std::string(bad) + "x"), u"\uFFFDx") << bad;
    }
    EXPECT_EQ(mc_to_utf8(std::u16string{0xD800, u'x', 0xDC00}), "\uFFFDx\uFFFD");
}

}  // namespace
