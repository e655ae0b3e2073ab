// Media packets, and the messages to and from the media servers.

#include <gmock/gmock.h>

#include "t120/communication/h/media_packets.h"
#include "t120/communication/h/msp_signals.h"
#include "t120/communication/h/top_ms_messages.h"
#include "tests/session/wire_bytes.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One object answers for three interfaces. Its results differ (11, 12 or the value passed in), so
// a test can see that Handle returns what the handler returned.
struct Handler : CSsHandleMspData, CSsHandleMspSignal, CSsHandleMsg2TopMS {
    std::uint32_t HandleMspData(std::uint8_t type, const std::uint8_t* data, std::uint32_t length) override {
        packets.push_back({Sent::kMedia, type, {data, data + length}});
        return 1;
    }
    SsErrorCode HandleShareStateInd(SsShareState received) override {
        state = received;
        return 11;
    }
    SsErrorCode HandleShareStateCfm(SsShareStateCfm received) override {
        confirmation = {received.Result, received.Sender, received.UserType};
        return 12;
    }
    SsErrorCode HandleDctSkip(std::uint32_t value) override { return Note("skip", value); }
    SsErrorCode HandleDynamicBg(std::uint32_t value) override { return Note("background", value); }
    SsErrorCode HandleKeyFrameReq(std::uint32_t reason) override { return Note("key frame", reason); }
    SsErrorCode Note(const std::string& what, std::uint32_t value) {
        calls.push_back(what + " " + std::to_string(value));
        return value;
    }

    std::vector<Sent> packets;
    SsShareState state;
    std::vector<std::uint32_t> confirmation;
    std::vector<std::string> calls;
};

// The leading 24 is a declared size and not a count of wire bytes: the hex below has 19.
const SsCodecInfo kCodec{24, SS_CODEC_RTP_SCC, 0x1FA400, 0x03B53800, 109, 1, 2, 3, 4};
const std::string kCodecHex = "1800 04000000 00A41F00 0038B503 6D 01 02 03 04";

const SsShareState kState{60, 1, 2, 3, kCodec, 1920, 1080, 2000, 0x00600078, 5, 6};
// The size is left out because the tests put 60 or 52 in front of this body to choose the form.
const std::string kStateBodyHex =
    "01000000 02000000 03000000" + kCodecHex + "8007 3804 D007 78006000 05000000 06000000";

TEST(MediaPacket, TravelsUnchangedWithItsType) {
    Bytes packet = Hex("80C9 0001");
    CSsDataRtp borrowed;
    CSsDataRtcp copied;
    ASSERT_EQ(borrowed.Create(packet.data(), 4, false), VC_OK);
    ASSERT_EQ(copied.Create(packet.data(), 4, true), VC_OK);
    // Changing the bytes after Create tells the two modes apart. The packet created with false
    // sends the new 0x60, so its bytes must stay alive until it is sent; the one created with true
    // still sends C9.
    packet[1] = 0x60;
    const Sent rtp{Sent::kMedia, 5, Hex("8060 0001")};
    const Sent rtcp{Sent::kMedia, 6, Hex("80C9 0001")};
    EXPECT_THAT(Dispatched(borrowed), ElementsAre(rtp));
    EXPECT_THAT(Dispatched(copied), ElementsAre(rtcp));

    Handler handler;
    EXPECT_EQ(borrowed.Handle(&handler), VC_OK);
    EXPECT_EQ(copied.Handle(&handler), VC_OK);
    EXPECT_THAT(handler.packets, ElementsAre(rtp, rtcp));
    EXPECT_EQ(copied.Handle(nullptr), SS_ERR_INVALIDPARAM);
}

TEST(MediaPacket, OneThatIsEmptyOrTooLongIsNotSent) {
    const Bytes packet(65537);
    CSsDataRtp rtp;
    EXPECT_EQ(rtp.Create(packet.data(), 0, false), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(rtp.Create(packet.data(), 65537, false), SS_ERR_INVALIDPARAM);
    FakeNetwork network;
    CSsDispatcher dispatcher(&network);
    // After a refused Create there is nothing to send, and Dispatche reports VC_OK all the same.
    // The failure shows in the result of Create alone.
    EXPECT_EQ(rtp.Dispatche(&dispatcher), VC_OK);
    EXPECT_THAT(network.Take(), IsEmpty());
}

TEST(ShareState, IsSentInTheCurrentForm) {
    SsShareState state = kState;
    // Create supplies the size itself: 3C00 goes out although the caller left it zero.
    state.Size = 0;
    CSsSignalShareState signal;
    ASSERT_EQ(signal.Create(&state), VC_OK);
    EXPECT_THAT(Dispatched(signal), ElementsAre(Sent{Sent::kMspMessage, 1, Hex("3C00" + kStateBodyHex)}));
}

TEST(ShareState, OnlyTheCurrentFormNamesTheSender) {
    Handler handler;
    CSsSignalShareState signal;
    ASSERT_EQ(Receive(signal, "3C00" + kStateBodyHex), VC_OK);
    EXPECT_EQ(signal.Handle(&handler), 11u);
    EXPECT_EQ(handler.state, kState);

    // The size picks the form, not the number of bytes that follow. With 52 the last two fields
    // are zero although their eight bytes are present, and the 5 and 6 of the previous message are
    // gone.
    ASSERT_EQ(Receive(signal, "3400" + kStateBodyHex), VC_OK);
    EXPECT_EQ(signal.GetState(), (SsShareState{52, 1, 2, 3, kCodec, 1920, 1080, 2000, 0x00600078, 0, 0}));

    // A message may stop early. This one ends after its first field and is still accepted, with
    // the remaining fields cleared instead of kept from the message before.
    ASSERT_EQ(Receive(signal, "3C00 01000000"), VC_OK);
    EXPECT_EQ(signal.GetState(), (SsShareState{.Size = 60, .MajorState = 1, .stEncodeInfo = {}}));
}

TEST(ShareState, ConfirmationHasTwoForms) {
    CSsSignalShareStateCfm signal({16, 1, 2, 3});
    EXPECT_THAT(Dispatched(signal),
                ElementsAre(Sent{Sent::kMspMessage, 2, Hex("1000 01000000 02000000 03000000")}));

    Handler handler;
    ASSERT_EQ(Receive(signal, "1000 04000000 05000000 06000000"), VC_OK);
    EXPECT_EQ(signal.Handle(&handler), 12u);
    EXPECT_THAT(handler.confirmation, ElementsAre(4, 5, 6));
    // Size 14 is the form without UserType, so the 06 is passed over and the 6 from the previous
    // message does not linger.
    ASSERT_EQ(Receive(signal, "0E00 04000000 05000000 06000000"), VC_OK);
    signal.Handle(&handler);
    EXPECT_THAT(handler.confirmation, ElementsAre(4, 5, 0));
}

TEST(Consultation, RequestListsTheDecoders) {
    SsDecodersInfo info{0, 1, {kCodec, {}}, 1920, 1};
    CSsSingnalConsulDecodersReq request;
    ASSERT_EQ(request.Create(&info), VC_OK);
    FakeNetwork network;
    ASSERT_EQ(request.Dispatche(&network), VC_OK);
    // The empty codec is written in full, as size 24 and 17 zero bytes, which makes the same 19
    // bytes as kCodecHex.
    const Bytes expected = Hex("0C00 01 02" + kCodecHex + "1800" + Repeat("00", 17) + "8007 0100");
    EXPECT_THAT(network.Take(), ElementsAre(Sent{Sent::kMspMessage, 3, expected}));

    // The count travels in one byte, where 256 would turn into 0, so Dispatche fails and sends
    // nothing.
    info.aCodecInfo.resize(256);
    request.Create(&info);
    EXPECT_EQ(request.Dispatche(&network), SS_ERR_FAILED);
    EXPECT_THAT(network.Take(), IsEmpty());
}

TEST(Consultation, AnswerReplacesTheListUnlessItsCountIsFalse) {
    SsDecodersInfo info;
    CSsSingnalConsulDecodersCfm answer;
    // Create tells the answer where to put the list. Receive then fills info through that pointer,
    // so info must outlive the answer.
    ASSERT_EQ(answer.Create(&info), VC_OK);
    // 254 entries are accepted. The closing bytes 01 FF read as 1, so the second of them is no
    // part of the value.
    ASSERT_EQ(Receive(answer, "0C00 01 FE" + Repeat(kCodecHex, 254) + "8007 01FF"), VC_OK);
    EXPECT_EQ(info, (SsDecodersInfo{12, 1, std::vector(254, kCodec), 1920, 1}));
    ASSERT_EQ(Receive(answer, "0C00 00 00 0004 0000"), VC_OK);
    const SsDecodersInfo empty{12, 0, {}, 1024, 0};
    EXPECT_EQ(info, empty);

    // 255 entries are refused even with all 255 codecs present, and so is a count of two with one
    // codec. The list must come through both unchanged, so a reader may not store anything in it
    // before the message has proved sound.
    EXPECT_EQ(Receive(answer, "0C00 01 FF" + Repeat(kCodecHex, 255) + "8007 0100"), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(Receive(answer, "0C00 01 02" + kCodecHex + "8007 0100"), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(info, empty);
}

TEST(KeyFrameRequest, RepeatsItsTypeBeforeTheReason) {
    CSsKeyFrameReq request;
    // The 5 appears twice, as the type of the message and as the first byte of its body. A new
    // request has reason zero.
    EXPECT_THAT(Dispatched(request), ElementsAre(Sent{Sent::kMspMessage, 5, Hex("05 00000000")}));
    Handler handler;
    ASSERT_EQ(Receive(request, "05 09000000"), VC_OK);
    // Handler has three bases, and the cast names the one that is meant.
    request.Handle(static_cast<CSsHandleMsg2TopMS*>(&handler));
    EXPECT_THAT(handler.calls, ElementsAre("key frame 9"));
}

TEST(Capabilities, GoToTheTopMediaServer) {
    CSsFutureCapInd message;
    EXPECT_EQ(message.Create({}), SS_ERR_INVALIDPARAM);
    ASSERT_EQ(message.Create({SsFutureCap::FromValue(SS_FUTURE_CAP_DCT_SKIP, 1),
                              SsFutureCap::FromValue(SS_FUTURE_CAP_DYNAMIC_BG, 1)}),
              VC_OK);
    FakeNetwork network;
    ASSERT_EQ(message.Dispatche(&network), VC_OK);
    // After the type comes the number of entries, then for each entry its id, the length of its
    // value and the value.
    const Bytes expected = Hex("01 02000000 01000000 04000000 01000000 02000000 04000000 01000000");
    EXPECT_THAT(network.Take(),
                ElementsAre(Sent{Sent::kSessionData, 4, expected, FakeNetwork::kTopMsNodeId}));

    EXPECT_EQ(CSsMsg2TopMS::ReadType(expected.data(), 1), 1);
    EXPECT_EQ(CSsMsg2TopMS::ReadType(expected.data(), 0), 0);
    // Zero means that there was no type to read, whether the data is empty or absent.
    EXPECT_EQ(CSsMsg2TopMS::ReadType(nullptr, 1), 0);
}

TEST(Capabilities, OnlyKnownEntriesOfFourBytesAreHandled) {
    CSsFutureCapInd message;
    // The first and third entries reach the handler. The second has a known id but eight bytes,
    // the fourth has id 3, and the last has no value. Their lengths still matter, because the next
    // entry starts where the value ends.
    ASSERT_EQ(Receive(message,
                      "01 05000000  02000000 04000000 06000000  02000000 08000000 0700000000000000"
                      "01000000 04000000 08000000  03000000 04000000 09000000  01000000 00000000"),
              VC_OK);
    Handler handler;
    // 8 is the result of the last handler call; the results 6 and 8 are not added up.
    EXPECT_EQ(message.Handle(&handler), 8u);
    EXPECT_THAT(handler.calls, ElementsAre("background 6", "skip 8"));
}

TEST(Capabilities, ACountOrLengthBeyondTheMessageIsRefused) {
    // The third case claims five bytes where four are left. In the last case the first entry is
    // whole and the second ends after its id, and even then no entry is kept.
    for (const char* hex :
         {"01 FFFFFFFF 01000000 04000000 01000000", "01 01000000 01000000 FFFFFFFF 01000000",
          "01 01000000 01000000 05000000 01000000", "01 02000000 01000000 04000000 01000000 02000000"}) {
        CSsFutureCapInd message;
        EXPECT_EQ(Receive(message, hex), SS_ERR_INVALIDPARAM) << hex;
        EXPECT_THAT(message.GetCaps(), IsEmpty()) << hex;
    }
}

}  // namespace
}  // namespace test
