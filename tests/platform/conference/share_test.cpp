/*
 * Tests screen sharing between nodes of one conference: agreeing on codecs, passing the token,
 * share states, media, peer messages and what late joiners are told. Nodes send raw bytes written
 * in hex, and the tests compare the recorded lines of the nodes, which shows both who receives a
 * message and how the server changed it. Most of the rules hang on the token, so many tests call
 * GiveToken first, which also clears all lists. Where a node disconnects, Hears waits for its
 * leaving before Heard takes the lines.
 */
#include "tests/platform/conference/recording_node.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr std::uint8_t kShareState = 1;
constexpr std::uint8_t kConsultation = 3;
constexpr std::uint8_t kKeyFrameRequest = 5;

// A whole recorded line: the holder's id, then the indication in hex. The id shows up again in the
// fourth byte, which is what differs between this and kHeldBy2.
const std::string kHeldBy1 = "token 1 020100010000000000000000";
const std::string kHeldBy2 = "token 2 020100020000000000000000";
const std::string kFree = "token 0 030100000000000000000000";

// A share state up to its user type and sender.
const std::string kPicture(74, 'a');
// The 74 digits of kPicture are 37 bytes, so a full state has 6 + 37 + 8 = 51 bytes and is still
// recorded in hex instead of as a count. kStopped differs in the third byte.
const std::string kSharing = "3c0001000000" + kPicture;
const std::string kStopped = "3c0000000000" + kPicture;
// Two little-endian numbers, the user type 0 and the sender 1.
const std::string kFromNode1 = "0000000001000000";

// Codec entries: size, type, largest picture, largest rate, then five single bytes.
const std::string kScreen =
    "1800"
    "00000000"
    "00100000"
    "00200000"
    "0000000000";
const std::string kVideo =
    "1800"
    "04000000"
    "00100000"
    "00200000"
    "7c040f0301";
const std::string kLesserVideo =
    "1800"
    "04000000"
    "00080000"
    "00400000"
    "7c04030301";
// What is left of kVideo and kLesserVideo together, taking the lower value field by field: the
// picture 0x0800 from the lesser one instead of 0x1000, the rate 0x2000 from kVideo instead of
// 0x4000, and 03 instead of 0f among the single bytes.
const std::string kCommonVideo =
    "1800"
    "04000000"
    "00080000"
    "00200000"
    "7c04030301";
// Offered by the first node alone, so it drops out once a second node has made its offer.
const std::string kOtherVideo =
    "1800"
    "02000000"
    "00100000"
    "00200000"
    "6b040f0301";

using Share = ConferenceTest;

TEST_F(Share, ConsultationIsAnsweredWithWhatEveryNodeDecodes) {
    auto &first = Join(), &second = Join();
    // The fourth byte counts the codec entries that follow, three here. A lone node gets its own
    // offer back, with 0100 at the end turned into 0000.
    const std::string own = "0c000103" + kScreen + kVideo + kOtherVideo + "8007";
    first.Signal(kConsultation, own + "0100");
    EXPECT_THAT(Heard(first), ElementsAre("signal 4 " + own + "0000"));
    ForgetAll();

    second.Signal(kConsultation, "0c000102" + kLesserVideo + kScreen + "0002 0100");
    // Of 8007 and 0002, which are 0x0780 and 0x0200 in little-endian order, the smaller one is
    // kept. The screen entry comes first although the second node listed it last.
    const std::string common = "signal 4 0c000102" + kScreen + kCommonVideo + "00020000";
    EXPECT_THAT(Heard(second), ElementsAre(common));
    EXPECT_THAT(Heard(first), ElementsAre(common));

    second.Signal(kConsultation, "0c000102" + kScreen + "0002 0100");  // counts more than it holds
    EXPECT_THAT(Heard(first), IsEmpty());

    second.conference().disconnect();
    // Heard does not wait for a node that can send no echo, so the leaving has to be awaited by
    // its line. Hears leaves that line in place for the next check, which shows that the wider
    // offer is back before the leaving is told.
    ASSERT_TRUE(Hears(first, "node 2 left"));
    EXPECT_THAT(Heard(first), ElementsAre("signal 4 " + own + "0000", "node 2 left"));
}

// The server is built in the constructor of ConferenceTest, so its options have to be passed there
// and cannot be changed in a test.
struct ScreenCodecShare : ConferenceTest {
    ScreenCodecShare() : ConferenceTest({.codecs = conference::CodecOffer::kScreenOnly}) {}
};

TEST_F(ScreenCodecShare, ConsultationOffersNoOtherCodec) {
    auto& node = Join();
    // Two codecs are offered and the answer counts one, the screen entry.
    node.Signal(kConsultation, "0c000102" + kVideo + kScreen + "8007 0100");
    EXPECT_THAT(Heard(node), ElementsAre("signal 4 0c000101" + kScreen + "80070000"));
}

TEST_F(Share, OnlyTheMediaServerAnswersCapabilities) {
    auto &node = Join(), &other = Join();
    // A leading byte, the count 2 and two entries of three numbers each. The answer has the same
    // form, but the last number of the first entry is 0 instead of 1.
    const auto offer = FromHex("01 02000000 01000000 04000000 01000000 02000000 04000000 01000000");
    node.Data(node.conference().get_top_ms_node_id(), offer, kSessionChannel, 4);
    // The same bytes sent to a peer are neither answered nor delivered.
    node.Data(other.id(), offer, kSessionChannel, 4);

    EXPECT_THAT(Heard(node), ElementsAre("data 4 from 4294967294 0102000000"
                                         "010000000400000000000000"
                                         "020000000400000001000000"));
    EXPECT_THAT(Heard(other), IsEmpty());
}

TEST_F(Share, TokenGoesToTheLastToAskAndOnlyItsHolderFreesIt) {
    auto &first = Join(), &second = Join(), &watcher = Join();
    first.conference().request_token();
    EXPECT_THAT(Heard(first), ElementsAre(kHeldBy1));
    second.conference().request_token();
    EXPECT_THAT(Heard(first), ElementsAre(kHeldBy2));
    first.conference().release_token();
    EXPECT_THAT(Heard(first), IsEmpty());
    second.conference().release_token();
    // Nothing has emptied the watcher's list since it joined, so it holds the whole course of the
    // token. The refused release of the first node left no line between the second and the third.
    EXPECT_THAT(Heard(watcher), ElementsAre(kHeldBy1, kHeldBy2, kFree));

    GiveToken(first);
    first.session().leave_request();
    // GiveToken has cleared the lists, so this line can only come from the holder leaving its
    // session.
    EXPECT_TRUE(Hears(watcher, kFree));

    GiveToken(second);
    second.conference().disconnect();
    ASSERT_TRUE(Hears(watcher, "node 2 left"));
    // A disconnect frees the token too, and the others learn this before they learn that the node
    // has left.
    EXPECT_THAT(Heard(watcher), ElementsAre(kFree, "node 2 left"));
}

TEST_F(Share, StateIsTakenFromTheHolderOnlyAndStampedWithIt) {
    auto &holder = Join(), &viewer = Join();
    GiveToken(holder);

    // The state names node 1, but it comes from node 2, which does not hold the token. The
    // holder's own state on the next line ends after six bytes. Neither is passed on or answered.
    viewer.Signal(kShareState, kSharing + kFromNode1);
    holder.Signal(kShareState, "3c0001000000");
    EXPECT_THAT(Heard(holder), IsEmpty());
    EXPECT_THAT(Heard(viewer), IsEmpty());

    // User type 1 and sender 9 are both untrue. The viewer gets them as 0 and 1, the values in
    // kFromNode1.
    holder.Signal(kShareState, kSharing + "01000000 09000000");
    holder.Signal(kShareState, "340000000000" + kPicture);  // the older form names no sender
    // Two states were accepted, yet the holder is sent just one signal 2.
    EXPECT_THAT(Heard(holder), ElementsAre("signal 2 1000"
                                           "00000000"
                                           "01000000"
                                           "00000000"));
    EXPECT_THAT(Heard(viewer),
                ElementsAre("signal 1 " + kSharing + kFromNode1, "signal 1 " + kStopped + kFromNode1));
}

TEST_F(Share, MediaGoesFromTheHolderToAllAndFeedbackToTheHolder) {
    auto &holder = Join(), &viewer = Join(), &other = Join();
    GiveToken(holder);

    // Each call sends a different byte, so the lines tell which of them arrived. The holder's 01
    // and 02 reach both others, the viewer's 03 and 04 reach nobody, and its 05 reaches the holder
    // alone.
    holder.Media(MSP_DATA_AUX_RTP, "01");
    holder.Media(MSP_DATA_AUX_RTCP, "02");
    viewer.Media(MSP_DATA_AUX_RTP, "03");
    viewer.Media(MSP_DATA_VIDEO_RTP, "04");
    viewer.Media(MSP_DATA_AUX_RTCP, "05");
    viewer.Signal(kKeyFrameRequest, "05 00000000");

    // The key frame request reaches the holder as a data message from node 2 and not as a signal.
    EXPECT_THAT(Heard(holder), ElementsAre("media 6 05",
                                           "data 1 from 2 00000000"
                                           "1e040b"
                                           "0000000000000000"));
    EXPECT_THAT(Heard(viewer), ElementsAre("media 5 01", "media 6 02"));
    EXPECT_THAT(Heard(other), ElementsAre("media 5 01", "media 6 02"));
}

TEST_F(Share, PeerMessagesReachTheirDestinationWithTheirTrueSource) {
    auto &sender = Join(), &named = Join(), &other = Join();
    sender.Data(named.id(), {0x01});
    // The sender is left out of a message to all, as its empty list shows.
    sender.Data(MC_NODE_ALL, {0x02}, kSessionChannel, 1, true);
    // No node has this id, and the sender is not told so.
    sender.Data(77, {0x03});

    EXPECT_THAT(Heard(sender), IsEmpty());
    EXPECT_THAT(Heard(named), ElementsAre("data 1 from 1 01", "key data 1 from 1 02"));
    EXPECT_THAT(Heard(other), ElementsAre("key data 1 from 1 02"));
}

TEST_F(Share, PrivateChannelReachesThoseOnItFromTheFrameBehindTheShareState) {
    auto &holder = Join(), &outsider = Join(), &viewer = Connect();
    // Joining from inside the signal's callback puts the viewer on the channel before the frame
    // sent right behind the share state. The hook must be set before JoinSession.
    viewer.on_signal = [&] { imcc_channel_join_request(viewer.handle(), kPrivateChannel); };
    viewer.JoinSession();
    GiveToken(holder);
    const std::vector<std::uint8_t> picture(9'000'000);
    // A node has to be on the channel to send there, and the holder joins it only further down.
    EXPECT_EQ(holder.Data(MC_NODE_ALL, picture, kPrivateChannel), MC_ERR_NO_CHANNEL);
    EXPECT_EQ(imcc_channel_join_request(holder.handle(), 7), MC_ERR_NO_CHANNEL);

    ASSERT_EQ(imcc_channel_join_request(holder.handle(), kPrivateChannel), MC_OK);
    holder.Signal(kShareState, kSharing + kFromNode1);
    holder.Data(MC_NODE_ALL, picture, kPrivateChannel, 0, true);
    EXPECT_THAT(Heard(holder), ElementsAre("on channel 255", StartsWith("signal 2")));
    // The viewer's list also has the share state and its own joining of the channel, so this looks
    // for the picture among them.
    EXPECT_THAT(Heard(viewer), testing::Contains("key data 0 from 1 9000000 bytes"));
    // The outsider is told that a share runs but gets nothing from the private channel.
    EXPECT_THAT(Heard(outsider), ElementsAre(StartsWith("signal 1")));

    imcc_channel_leave_request(viewer.handle(), kPrivateChannel);
    holder.Data(MC_NODE_ALL, {0x01}, kPrivateChannel);
    EXPECT_THAT(Heard(viewer), IsEmpty());
}

TEST_F(Share, StateWaitsUntilTheHostHasHandledTheToken) {
    auto &holder = Join(), &slow = Join();
    holder.conference().request_token();
    holder.Signal(kShareState, kSharing + kFromNode1);
    // Pumps the holder alone. Its signal 2 shows that the server has dealt with both requests
    // while the slow node's host has not run.
    ASSERT_TRUE(PumpUntil({&holder}, [&] { return holder.Peek().back().starts_with("signal 2"); }));

    // Both have been sent to the slow node, whose host has not run since.
    EXPECT_FALSE(WaitUntil([&] { return !slow.Take().empty(); }, std::chrono::milliseconds(100)));
    EXPECT_THAT(Heard(slow), ElementsAre(kHeldBy1, StartsWith("signal 1")));
}

TEST_F(Share, LateJoinerGetsTokenThenStateThenMarks) {
    auto& holder = Join();
    GiveToken(holder);
    const _tag_reg_object mark{.type = MC_REG_OBJECT_EDIT, .name = "Annot1"};
    const _tag_reg_object* marks[] = {&mark};
    // Leaves an agreed codec list behind, which the late node gets as signal 4 before the token.
    holder.Signal(kConsultation, "0c000101" + kScreen + "8007 0100");
    holder.Signal(kShareState, kSharing + kFromNode1);
    imcc_registry_register_key_request(holder.handle(), "/ScreenShare/Marks", {});
    imcc_registry_register_obj_request(holder.handle(), "/ScreenShare/Marks", 0, 1, marks);
    // The object is edited twice, but the late node gets the last content alone, "edit 2 0b".
    for (const std::uint8_t content : {0x0a, 0x0b}) {
        imcc_edit_update_request(holder.handle(), 0, 0, 2, 0, 1, &content, 1);
    }
    // Makes sure that the server has handled all of this before the late node connects.
    ForgetAll();

    auto& late = Connect();
    late.JoinSession();
    // The order matters to a host: who is there, its own joining, codecs, token, state, then the
    // key before its object and the object before its content.
    EXPECT_THAT(Heard(late),
                ElementsAre("node 1 is user 1001", "node 2 is user 1002",
                            "channel 255 adaptation_channel in 1", "joined 0", "rtp ready",
                            StartsWith("signal 4"), kHeldBy1, "signal 1 " + kSharing + kFromNode1,
                            "key 2 /ScreenShare/Marks", "object 2 Annot1 in 2", "edit 2 0b"));
}

TEST_F(Share, LateJoinerGetsNoStateOfAShareThatEnded) {
    auto &first = Join(), &second = Join();
    // Each call adds one more node, which stays until the test ends.
    const auto late_joiner_hears = [&] {
        ForgetAll();
        auto& late = Connect();
        late.JoinSession();
        return Heard(late);
    };
    GiveToken(first);
    first.Signal(kShareState, kSharing + kFromNode1);
    first.Signal(kShareState, kStopped + kFromNode1);
    // A running share would put its state behind the token line, as the test above shows. Here the
    // token comes last.
    EXPECT_EQ(late_joiner_hears().back(), kHeldBy1);

    first.Signal(kShareState, kSharing + kFromNode1);
    // The state has to be handled while the first node still holds the token. Otherwise it could
    // be refused as coming from a node without it, and the check below would prove nothing.
    ForgetAll();
    second.conference().request_token();
    // The share was not stopped here. Its state went when the token passed to another node.
    EXPECT_EQ(late_joiner_hears().back(), kHeldBy2);
}

}  // namespace
}  // namespace test
