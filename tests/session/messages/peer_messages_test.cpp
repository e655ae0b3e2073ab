#include <gmock/gmock.h>

#include "t120/communication/h/core_pdus.h"
#include "t120/communication/h/cursor_pdus.h"
#include "t120/communication/h/input_pdus.h"
#include "tests/session/wire_bytes.h"
#include "tests/support/fake_clock.h"
#include "tests/support/trace_text.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

auto IsPeerMessage(const std::string& hex, bool reliable, std::uint32_t priority, std::uint32_t to = 0) {
    return ElementsAre(Sent{Sent::kSessionData, 1, Hex(hex), to, reliable, priority});
}

template <class Pdu>
auto Entries(const Pdu& pdu) {
    return std::vector(pdu.GetEntries().begin(), pdu.GetEntries().end());
}

TEST(PeerMessage, TypeIsZeroUnlessTheDataReachesIt) {
    const Bytes bytes = Hex("FFFFFFFF 19");
    EXPECT_EQ(CSsSessionSignal::ReadType(bytes.data(), 5), 25);
    EXPECT_EQ(CSsSessionSignal::ReadType(bytes.data(), 4), 0);
    EXPECT_EQ(CSsSessionSignal::ReadType(nullptr, 5), 0);
}

TEST(PeerMessage, CarriesItsAttributesAndTheResultOfTheSend) {
    CSsSharerCtrlCapPDUSignal pdu(SS_CTRL_CAP_REDUNDANCY);
    const std::string hex = "00000000 25 00 07000000 01";
    EXPECT_THAT(Dispatched(pdu), IsPeerMessage(hex, true, 2));

    pdu.SetDestNode(4);
    pdu.bReliable = false;
    pdu.ePriority = 3;
    pdu.dwDataID = 9;
    pdu.bKey = true;
    FakeNetwork network;
    CSsDispatcher dispatcher(&network);
    network.send_result = 77;
    EXPECT_EQ(pdu.Dispatche(&dispatcher), 77u);
    EXPECT_EQ(pdu.Dispatche(&network), 77u);
    const Sent expected{Sent::kSessionData, 1, Hex(hex), 4, false, 3, 9, true};
    EXPECT_THAT(network.Take(), ElementsAre(expected, expected));

    CSsSharerCtrlCapPDUSignal received;
    ASSERT_EQ(Receive(received, hex), VC_OK);
    EXPECT_TRUE(received.SupportsRedundancy());
}

TEST(PeerMessage, NeedsSomewhereToGoAndSomethingToRead) {
    CSsCoreCmdPDUSignal pdu;
    CSsDispatcher unconnected(nullptr);
    EXPECT_EQ(pdu.Dispatche(&unconnected), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(pdu.Dispatche(static_cast<CSsDispatcher*>(nullptr)), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(pdu.Dispatche(static_cast<CSsNetwork*>(nullptr)), SS_ERR_INVALIDPARAM);
    const std::uint8_t byte = 0;
    EXPECT_EQ(pdu.Deserialize(&byte, 0), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(pdu.Deserialize(nullptr, 1), SS_ERR_INVALIDPARAM);
}

// ---- Lists of entries

const std::string kKeyHex = "41 03000000 07 0000";
const std::string kMouseHex = "00080100 3412 7856 000088FF 09 00 0000";
const std::string kCursorHex = "3412 7856 FF 05 CDAB";

template <class Pdu, class Entry>
void ExpectLayout(Pdu pdu, const std::vector<Entry>& entries, const std::string& hex, bool reliable,
                  std::uint32_t priority, std::uint32_t to = 0) {
    pdu.SetEntries(entries);
    EXPECT_THAT(Dispatched(pdu), IsPeerMessage(hex, reliable, priority, to));
    Pdu received;
    ASSERT_EQ(Receive(received, hex), VC_OK);
    EXPECT_EQ(Entries(received), entries);
    EXPECT_TRUE(received.IsCurrentForm());
}

TEST(EntryList, KeyMouseAndCursorLayouts) {
    ExpectLayout(CSsCoreKeyEventPDUSignal(8), std::vector<SsKeyEvent>{{0x41, 3, 7}, {0x10, 0, 6}},
                 "00000000 0F 00 16000000" + kKeyHex + "10 00000000 06 0000", true, 2, 8);
    ExpectLayout(CSsCoreMouseEventPDUSignal(),
                 std::vector<SsMouseEvent>{{0x10800, 0x1234, 0x5678, 0xFF880000, 9}, {1, 2, 3, 4, 8}},
                 "00000000 10 00 26000000" + kMouseHex + "01000000 0200 0300 04000000 08 00 0000", true, 2);
    ExpectLayout(CSsSharerCursorMovePDUSignal(),
                 std::vector<SsCursorPos>{{0x1234, 0x5678, 255, 5, 0xABCD}, {1, 2, 3, 4, 5}},
                 "00000000 0B 00 16000000" + kCursorHex + "0100 0200 03 04 0500", false, 3);
}

template <class Pdu>
std::size_t CountRead(const std::string& size, const std::string& body) {
    Pdu pdu;
    const SsErrorCode result = Receive(pdu, "00000000 00 00" + size + body);
    EXPECT_EQ(result, pdu.GetEntries().empty() ? SS_ERR_INVALIDPARAM : VC_OK);
    return pdu.GetEntries().size();
}

TEST(EntryList, TakesOnlyWhatIsDeclaredAndPresentAndFits) {
    using Keys = CSsCoreKeyEventPDUSignal;
    using Mouse = CSsCoreMouseEventPDUSignal;
    using Cursor = CSsSharerCursorMovePDUSignal;
    EXPECT_EQ(CountRead<Keys>("0E000000", Repeat(kKeyHex, 3)), 1u);
    EXPECT_EQ(CountRead<Keys>("46000000", Repeat(kKeyHex, 8)), 6u);
    EXPECT_EQ(CountRead<Keys>("FFFFFFFF", Repeat(kKeyHex, 2) + "41 03000000 07 00"), 2u);
    EXPECT_EQ(CountRead<Keys>("0E000000", ""), 0u);
    EXPECT_EQ(CountRead<Keys>("0B000000", "41 0300"), 0u);
    EXPECT_EQ(CountRead<Mouse>("76000000", Repeat(kMouseHex, 7)), 6u);
    EXPECT_EQ(CountRead<Mouse>("36000000", kMouseHex), 1u);
    EXPECT_EQ(CountRead<Cursor>("26000000", Repeat(kCursorHex, 4)), 3u);
    EXPECT_EQ(CountRead<Cursor>("0D000000", "3412 7856 FF 05 CD"), 0u);
    EXPECT_EQ(CountRead<Cursor>("0D000000", Repeat(kCursorHex, 3)), 3u);  // the size wraps round
}

template <class Pdu, class Entry>
void ExpectOlderForm(const std::string& hex, Entry expected) {
    Pdu pdu;
    ASSERT_EQ(Receive(pdu, hex), VC_OK);
    expected.ucSequence = pdu.GetEntries()[0].ucSequence + 1;
    ASSERT_EQ(Receive(pdu, hex), VC_OK);
    EXPECT_THAT(Entries(pdu), ElementsAre(expected));
    EXPECT_FALSE(pdu.IsCurrentForm());
}

TEST(EntryList, TheOlderFormIsNumberedOnArrival) {
    const FakeClock clock(0x00123456);
    ExpectOlderForm<CSsCoreKeyEventPDUSignal>("00000000 0F 00 0B000000 41 02000000", SsKeyEvent{0x41, 2});
    ExpectOlderForm<CSsCoreMouseEventPDUSignal>("00000000 10 00 12000000 02000000 0300 0400 05000000",
                                                SsMouseEvent{2, 3, 4, 5});
    ExpectOlderForm<CSsSharerCursorMovePDUSignal>("00000000 0B 00 0B000000 0100 0200 06",
                                                  SsCursorPos{1, 2, 6, 0, 0x3456});
}

TEST(EntryList, NoKeyCodeReachesTheTrace) {
    const TraceText trace;
    CSsCoreKeyEventPDUSignal pdu;
    pdu.SetEntries(std::vector<SsKeyEvent>{{.ucVirtualKey = 219}});
    const Bytes bytes = Dispatched(pdu).at(0).bytes;
    pdu.Deserialize(bytes.data(), bytes.size());
    pdu.Print();

    // Times and line numbers stand before the tag.
    const std::string text = trace.Read();
    EXPECT_THAT(text, HasSubstr("[VCSS]"));
    EXPECT_THAT(text, Not(testing::ContainsRegex("VCSS[^\n]*[^0-9a-fx]219")));
}

// ---- The cursor's shape

TEST(CursorBitmap, ColourFollowsTheMaskOnlyWhenThereIsOne) {
    const Bytes mask = Hex("F0F1F2F3");
    const Bytes color = Hex("C0C1C2");
    const struct {
        std::string hex;
        SsCursorShape shape;
    } cases[] = {
        {"00000000 24 00 18000000 20 10 03 04 01 0400 02 F0F1F2F3 0300 80 C0C1C2",
         {32, 16, 3, 4, true, 2, 128, mask, color}},
        {"00000000 24 00 12000000 20 10 03 04 00 0400 02 F0F1F2F3", {32, 16, 3, 4, false, 2, 0, mask}},
    };
    CSsSharerCursorBitmapPDUSignal sent;
    CSsSharerCursorBitmapPDUSignal received;
    for (const auto& c : cases) {
        sent.SetBitmap(32, 16, 3, 4, mask.data(), 4, 2, c.shape.bHasColor ? color.data() : nullptr, 3, 128);
        EXPECT_THAT(Dispatched(sent), IsPeerMessage(c.hex, true, 4));
        ASSERT_EQ(Receive(received, c.hex), VC_OK);
        EXPECT_EQ(received.GetShape(), c.shape);
    }
}

TEST(CursorBitmap, BitsThatAreNotThereRefuseIt) {
    for (const std::string body :
         {"00 0500 02 F0F1F2F3", "01 0100 02 F0 FFFF 80 C0", "01 0100 02 F0", "00"}) {
        CSsSharerCursorBitmapPDUSignal pdu;
        EXPECT_EQ(Receive(pdu, "00000000 24 00 FF000000 20 10 03 04" + body), SS_ERR_INVALIDPARAM) << body;
        EXPECT_EQ(pdu.GetShape(), SsCursorShape{}) << body;
    }
}

// ---- Control messages

TEST(Command, IsSentNarrowAndReadNarrowOrWide) {
    const std::string narrow = "00000000 16 04 13 0100 0B00 07000000 08000000 00000000";
    CSsCoreCmdPDUSignal sent;
    sent.m_CmdSubType = 11;
    sent.m_CmdParam1 = 7;
    sent.m_CmdParam2 = 8;
    EXPECT_THAT(Dispatched(sent), IsPeerMessage(narrow, true, 2));

    const std::string wide = "00000000 16 04 1F 0100 0B00 07000000AAAAAAAA 08000000BBBBBBBB 00000000CCCCCCCC";
    for (const std::string& hex : {narrow, wide}) {
        CSsCoreCmdPDUSignal received;
        ASSERT_EQ(Receive(received, hex), VC_OK);
        EXPECT_THAT(Dispatched(received), IsPeerMessage(narrow, true, 2));
    }
}

TEST(Hello, NamesTheNodeAndItsVersion) {
    CSsCoreUserJoinPDUSignal sent(0x0102);
    EXPECT_THAT(Dispatched(sent),
                IsPeerMessage("00000000 19 04 11 02010000 00000000 00000005 00 00", true, 2));

    CSsCoreUserJoinPDUSignal received;
    ASSERT_EQ(Receive(received, "00000000 19 00 14000000 09000000 FFFFFFFF 01020304 01 00"), VC_OK);
    EXPECT_EQ(received.m_NewUserID, 9u);
    EXPECT_EQ(received.GetProtocolVersion(), 4u);
    EXPECT_EQ(received.m_UserType, 1);
}

TEST(KeyFrameMessage, CarriesTwoWords) {
    const std::string hex = "00000000 1E 04 0B 01000000 02000000";
    CSsCoreKeyFramePDUSignal pdu;
    ASSERT_EQ(Receive(pdu, hex), VC_OK);
    EXPECT_THAT(Dispatched(pdu), IsPeerMessage(hex, true, 2));
}

TEST(UserData, ReachesTheHostWithItsTypeAndOrigin) {
    const std::string hex = "00000000 64 00 18000000 2A000000 04000000 03000000 02000000 6869";
    CSsCoreUserDefinePDUSignal sent;
    ASSERT_EQ(sent.SetData(3, 4, 42, "hi", 2), VC_OK);
    EXPECT_THAT(Dispatched(sent), IsPeerMessage(hex, true, 2, 4));

    static std::vector<std::uint32_t> heard;
    static std::string data;
    CSsCoreUserDefinePDUSignal received;
    ASSERT_EQ(Receive(received, hex), VC_OK);
    const SsNotifyCallback notify = [](std::uint32_t event, std::uint32_t sub, std::uint32_t type,
                                       std::uint32_t origin, const void* bytes, std::uint32_t length) {
        heard = {event, sub, type, origin};
        data.assign(static_cast<const char*>(bytes), length);
        return 1u;
    };
    EXPECT_EQ(received.Handle(notify), VC_OK);
    EXPECT_THAT(heard, ElementsAre(50, 1, 42, 3));
    EXPECT_EQ(data, "hi");
}

TEST(UserData, IsLimitedTo1024BytesAndToTheMessage) {
    const Bytes data(1025);
    CSsCoreUserDefinePDUSignal pdu;
    ASSERT_EQ(pdu.SetData(3, 0, 42, nullptr, 0), VC_OK);
    EXPECT_EQ(Dispatched(pdu).at(0).bytes.size(), 26u);
    EXPECT_EQ(pdu.SetData(3, 0, 42, data.data(), 1024), VC_OK);
    EXPECT_EQ(pdu.SetData(3, 0, 42, data.data(), 1025), SS_ERR_NOTSUPPORT);
    EXPECT_EQ(Dispatched(pdu).at(0).bytes.size(), 1050u);

    const std::string head = "00000000 64 00 00000000 2A000000 00000000 03000000";
    EXPECT_EQ(Receive(pdu, head + "00040000" + Repeat("ABABABAB", 256)), VC_OK);
    EXPECT_EQ(Receive(pdu, head + "01040000" + Repeat("ABABABAB", 257)), SS_ERR_NOTSUPPORT);
    EXPECT_EQ(Receive(pdu, head + "03000000 ABAB"), SS_ERR_INVALIDPARAM);
}

}  // namespace
}  // namespace test
