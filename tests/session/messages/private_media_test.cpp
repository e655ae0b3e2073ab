/*
 * Checks how a screen frame becomes bytes and how the bytes become a frame again. Combo and Rect
 * spell the header and one rectangle as hex text, so a case can alter one field and leave the rest
 * alone. The first test sends a frame and reads it back; the others feed altered bytes to the
 * reader, which must either reach the image or refuse the frame. Role receives what Handle
 * delivers.
 */
#include "t120/communication/h/private_media.h"

#include <gmock/gmock.h>

#include "t120/communication/h/stream.h"
#include "tests/session/wire_bytes.h"

namespace test {
namespace {

using testing::ElementsAre;

// Attributes stay empty until a call arrives, which is how a test sees that a refused frame
// delivered nothing.
struct Role : CSsHandleSessionData {
    std::uint32_t HandleSessionData(std::uint8_t type, const std::uint8_t* data, std::uint32_t length,
                                    std::uint32_t source, bool key, std::uint32_t frame) override {
        image.assign(data, data + length);
        attributes = {type, source, key, frame};
        return 1;
    }

    Bytes image;
    std::vector<std::uint32_t> attributes;
};

// From node 7, frame 0x0102.
std::string Combo(const std::string& count, const std::string& flags) {
    // Numbers are little-endian: frame 0x0102 is spelled 02010000, and a count of one is 0100.
    return "07000000 01 00 33000000 00000000 02010000" + count + flags;
}

// The size covers the whole rectangle: these 27 bytes and 3 of image make 30, or 1E000000.
std::string Rect(const std::string& size, const std::string& depth, const std::string& image_size) {
    return "0A 00" + size + "00 0000 0000 9006 1A04 9006 1A04" + depth + "00 10" + image_size;
}

const std::string kRect = Rect("1E000000", "20 00", "03000000") + "AABBCC";

TEST(ScreenFrame, IsOneRectangleOnThePrivateChannel) {
    const Bytes image = Hex("AABBCC");
    for (const bool key : {false, true}) {
        CSsPrivateCodecMedia sent;
        sent.SrcID = 7;
        sent.FrameID = 0x0102;
        ASSERT_EQ(sent.Create(image.data(), 3, false, key), VC_OK);
        ASSERT_EQ(sent.m_ssPrivateCodecRect.Create(image.data(), 3, false, key), VC_OK);
        const Bytes bytes = Hex(Combo("0100", "00") + kRect);
        EXPECT_THAT(Dispatched(sent), ElementsAre(Sent{Sent::kPrivateChannel, 0, bytes, 0, true, 4, 0, key}));

        Role role;
        CSsPrivateCodecMedia received;
        // The key flag is not among the bytes, which are the same for both values, so it has to be
        // passed in beside them.
        ASSERT_EQ(received.DeserializeWithKey(bytes.data(), bytes.size(), key), VC_OK);
        EXPECT_EQ(received.Handle(&role), VC_OK);
        EXPECT_EQ(role.image, image);
        EXPECT_THAT(role.attributes, ElementsAre(1, 7, key, 0x0102));
    }
}

TEST(ScreenFrame, WhatOtherWritersAddIsPassedOver) {
    const std::string other = Rect("1C000000", "20 00", "01000000") + "EE";
    // A count of 0080 is -32768, yet one rectangle is still read. A size of 32 steps over the two
    // appended bytes, and a size of zero is overruled by the fields themselves. Palette entries
    // take three bytes: depth 4 with count 0 stores 16 of them, depth 8 with count 0 stores none.
    const std::pair<const char*, std::string> cases[] = {
        {"a second rectangle and bounds", Combo("0200", "02") + kRect + other + "0100 0200 0300 0400"},
        {"dirty rectangles", Combo("0100", "03") + kRect + "0200" + Repeat("0100 0200 0300 0400", 2)},
        {"a negative dirty count", Combo("0100", "01") + kRect + "0080"},
        {"a negative rectangle count", Combo("0080", "00") + kRect},
        {"appended fields",
         Combo("0200", "00") + Rect("20000000", "20 00", "03000000") + "AABBCC FFFF" + other},
        {"too small a size", Combo("0200", "00") + Rect("00000000", "20 00", "03000000") + "AABBCC" + other},
        {"a whole palette",
         Combo("0100", "00") + Rect("00000000", "04 00", "03000000") + Repeat("112233", 16) + "AABBCC"},
        {"two colours", Combo("0100", "00") + Rect("00000000", "08 02", "03000000") + "112233 112233 AABBCC"},
        {"256 colours", Combo("0100", "00") + Rect("00000000", "08 00", "03000000") + "AABBCC"},
    };
    for (const auto& [name, hex] : cases) {
        SCOPED_TRACE(name);
        // The extra byte belongs to no frame, and the position checked below shows that it is left
        // unread.
        const Bytes bytes = Hex(hex + "99");
        CSsStream stream(bytes.data(), bytes.size());
        CSsPrivateCodecMedia frame;
        Role role;
        EXPECT_EQ(frame.Deserialize(stream), VC_OK);
        EXPECT_EQ(stream.GetPosition(), Hex(hex).size());
        frame.Handle(&role);
        EXPECT_EQ(role.image, Hex("AABBCC"));
    }
}

TEST(ScreenFrame, OneThatClaimsMoreThanItHoldsIsDropped) {
    // Depth 4 needs a 48-byte palette that is missing here, and a size of 255 reaches past the 87
    // bytes that follow the header.
    const std::string cases[] = {
        Combo("0100", "00") + Rect("1E000000", "20 00", "04000000") + "AABBCC",
        Combo("0100", "00") + Rect("1E000000", "20 00", "FFFFFFFF") + "AABBCC",
        Combo("0100", "00") + Rect("1E000000", "20 00", "00000000"),
        Combo("0100", "00") + Rect("1E000000", "04 00", "03000000") + "AABBCC",
        Combo("FF7F", "00") + Rect("00000000", "20 00", "03000000") + "AABBCC",
        Combo("0200", "00") + Rect("FF000000", "20 00", "03000000") + Repeat("AABBCC", 20),
        Combo("0100", "01") + kRect + "0200 0100 0200 0300 0400",
        Combo("0000", "00"),
    };
    for (const std::string& hex : cases) {
        SCOPED_TRACE(hex);
        CSsPrivateCodecMedia frame;
        Role role;
        EXPECT_EQ(Receive(frame, hex), SS_ERR_INVALIDPARAM);
        // Handle repeats the refusal, so a caller that ignored the first result still delivers
        // nothing.
        EXPECT_EQ(frame.Handle(&role), SS_ERR_INVALIDPARAM);
        EXPECT_TRUE(role.attributes.empty());
    }
}

}  // namespace
}  // namespace test
