// The session among other nodes, on a real conference server.

#include "session/session.h"

#include <gmock/gmock.h>

#include <list>

#include "t120/communication/h/msp_signals.h"
#include "tests/session/recording_component.h"
#include "tests/support/conference_fixture.h"

namespace test {
namespace {

using Lines = std::vector<std::string>;

const std::uint8_t* Text(const char* text) {
    return reinterpret_cast<const std::uint8_t*>(text);
}

struct Node : ConferenceNode {
    explicit Node(const std::string& socket) : ConferenceNode(socket) {
        // As the component does: it answers a confirmation from inside the call.
        component.on_call = [this](const std::string& line) {
            if (line == "add Annot3 3 0") session->SendEditData(1, 3, Text("line"), 4, 0, UINT32_MAX);
        };
    }
    ~Node() override {
        session->ExitSession();
        session->Detach();
    }

    void Send(const char* letter, std::uint32_t to) {
        session->SendSessionData(to, true, SS_PRIORITY_CONTROL, Text(letter), 1, 0, false, SS_PACKET_PEER);
    }
    SsErrorCode SendFrame(const char* letter) {
        return session->SendDataPrivateChannel(0, true, SS_PRIORITY_BULK, Text(letter), 1, 0, true);
    }

    RecordingComponent component;
    const MC_Ref<CSsSession> session = CSsSession::Create(&conference(), &component);
};

class Session : public testing::Test {
protected:
    // `then` is what the node is to hear after the confirmation.
    Node& Join(Lines then = {}) {
        Node& node = nodes_.emplace_back(server.socket());
        pumped_.push_back(&node);
        EXPECT_EQ(node.session->JoinSession(nullptr, 9, 0, 0, nullptr), VC_OK);
        then.insert(then.begin(), "joined 0");
        Expect(node, then);
        return node;
    }

    void Expect(Node& node, const Lines& lines) {
        EXPECT_TRUE(PumpUntil(pumped_, [&] { return node.component.Count() >= lines.size(); }));
        EXPECT_EQ(node.component.Take(), lines);
    }

    // Messages travel in order: when this one is there, `to` has heard all that `from` has caused.
    void ExpectNothingMore(Node& from, Node& to) {
        from.Send(".", to.id());
        Expect(to, {"data . from " + std::to_string(from.id()) + " key 0 type 1"});
    }

    // The same, after the server has answered all that the node has asked.
    void Settle(Node& node, Node& other) {
        ExpectNothingMore(node, other);
        ExpectNothingMore(other, node);
    }

    ConferenceServer server;

private:
    std::list<Node> nodes_;
    std::vector<ConferenceNode*> pumped_;
};

TEST_F(Session, CarriesPeerMessagesSignalsAndMedia) {
    Node& sharer = Join();
    Node& viewer = Join();
    Node& third = Join();
    EXPECT_EQ(viewer.session->GetNodeID(), 2u);
    EXPECT_EQ(viewer.session->GetUserID(1), viewer.conference().get_user_record(1)->user_id);
    EXPECT_EQ(viewer.session->GetUserID(99), 0u);

    sharer.Send("a", third.id());
    sharer.Send("b", SS_NODE_NONE);
    Expect(viewer, {"data b from 1 key 0 type 1"});
    Expect(third, {"data a from 1 key 0 type 1", "data b from 1 key 0 type 1"});

    sharer.conference().request_token();
    const SsShareState state{.MajorState = SS_MAJOR_STATE_SHARING};
    CSsSignalShareState signal;
    signal.Create(&state);
    signal.Dispatche(sharer.session.get());
    sharer.session->SendData(SS_MSP_DATA_RTP, Text("rtp"), 3);
    Expect(viewer, {"signal 1 51", "media 5 rtp"});
    viewer.session->SendData(SS_MSP_DATA_RTCP, Text("rtcp"), 4);
    Expect(sharer, {"signal 2 14", "media 6 rtcp"});
}

TEST_F(Session, ThePrivateChannelCarriesFramesOnlyBetweenThoseWhoJoinedIt) {
    Node& sharer = Join();
    Node& viewer = Join();
    ASSERT_EQ(viewer.session->JoinPrivateChannel(), VC_OK);
    Settle(viewer, sharer);
    EXPECT_EQ(sharer.SendFrame("a"), VC_OK);

    ASSERT_EQ(sharer.session->JoinPrivateChannel(), VC_OK);
    Settle(sharer, viewer);
    EXPECT_EQ(sharer.SendFrame("b"), VC_OK);
    Expect(viewer, {"data b from 1 key 1 type 0"});

    ASSERT_EQ(viewer.session->LeavePrivateChannel(), VC_OK);
    Settle(viewer, sharer);
    sharer.SendFrame("c");
    ExpectNothingMore(sharer, viewer);

    ASSERT_EQ(viewer.session->JoinPrivateChannel(), VC_OK);
    Settle(viewer, sharer);
    sharer.SendFrame("d");
    Expect(viewer, {"data d from 1 key 1 type 0"});
}

TEST_F(Session, AnnotationsReachPeersAndLateJoinersAndGoWithTheEnd) {
    Node& sharer = Join();
    Node& viewer = Join();
    EXPECT_EQ(viewer.session->CreateAnnotEdit(1, 3), nullptr);
    ASSERT_EQ(sharer.session->OnAnnoBegin(true), VC_OK);
    const auto mark = sharer.session->CreateAnnotEdit(1, 3);
    EXPECT_EQ(sharer.session->CreateAnnotEdit(2, 3), mark);
    Expect(sharer, {"add Annot3 3 0"});
    Expect(viewer, {"update Annot3 line"});

    // The viewer has the root key from the sharer.
    ASSERT_NE(viewer.session->CreateAnnotEdit(SS_LASER_PAGE_ID, 3), nullptr);
    Expect(viewer, {"add Laser3 3 1"});
    viewer.session->SendEditData(SS_LASER_PAGE_ID, 3, Text("dot"), 3, 0, 3);
    Expect(sharer, {"update Laser3 dot"});
    Node& late = Join({"update Annot3 line", "update Laser3 dot"});

    EXPECT_EQ(late.session->DeleteAnnotEdit(1, 3), VC_OK);
    EXPECT_EQ(late.session->DeleteAnnotEdit(1, 3), SS_ERR_INVALIDPARAM);
    Expect(sharer, {"delete 3 0"});
    Expect(viewer, {"delete 3 0"});

    viewer.session->OnAnnoEnd(false);
    Settle(viewer, sharer);
    sharer.session->OnAnnoEnd(true);
    Expect(viewer, {"delete 3 1"});
    Expect(late, {"delete 3 1"});
    ExpectNothingMore(sharer, viewer);
    EXPECT_EQ(viewer.session->GetAnnotEdit(SS_LASER_PAGE_ID, 3), nullptr);
}

TEST_F(Session, ObjectsMadeAndDeletedWhileTheirAnnouncementsArriveLeaveNothing) {
    Node& sharer = Join();
    Node& viewer = Join();
    constexpr std::uint32_t kMarks = 200;
    for (Node* node : {&sharer, &viewer}) {
        node->session->OnAnnoBegin(false);
    }
    for (std::uint32_t id = 10; id < kMarks; ++id) {
        CSsSession& session = *(id % 2 ? sharer : viewer).session;
        session.CreateAnnotEdit(1, id);
        session.SendEditData(1, id, Text("x"), 1, 0, 1);
        session.DeleteAnnotEdit(1, id);
    }
    sharer.session->CreateAnnotEdit(1, kMarks);
    viewer.session->CreateAnnotEdit(1, kMarks + 1);
    ASSERT_TRUE(PumpUntil({&sharer, &viewer}, [&] {
        return viewer.session->GetAnnotEdit(1, kMarks) && sharer.session->GetAnnotEdit(1, kMarks + 1) &&
               sharer.session->GetAnnotEdit(1, kMarks)->get_obj_id() != 0 &&
               viewer.session->GetAnnotEdit(1, kMarks + 1)->get_obj_id() != 0;
    }));
    for (std::uint32_t id = 10; id < kMarks; ++id) {
        EXPECT_FALSE(sharer.session->GetAnnotEdit(1, id) || viewer.session->GetAnnotEdit(1, id)) << id;
    }
}

TEST_F(Session, TheServersDeathIsToldAndSendsStillAnswer) {
    Node& node = Join();
    server.Stop();
    Expect(node, {"terminated " + std::to_string(MC_ERR_DISCONNECTED)});
    EXPECT_EQ(node.session->SendSessionData(0, true, 2, Text("a"), 1, 0, false, SS_PACKET_PEER), VC_OK);
    EXPECT_EQ(node.session->JoinPrivateChannel(), SS_ERR_CHANNEL);
}

}  // namespace
}  // namespace test
