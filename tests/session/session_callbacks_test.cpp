// What a conference may say that the local server never does, with the test as the conference thread.

#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "platform/util/event.h"
#include "session/session.h"
#include "tests/session/recording_component.h"
#include "tests/support/trace_text.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Success takes RTP readiness and either a created or a joined session, in whichever order they
// come, and repeats add nothing. A failure is reported each time and cancels the earlier sign: in
// "cfrf" the r brings no success, although c came before it.
TEST(SessionJoin, SuccessNeedsBothSignsAndIsReportedOnce) {
    // c: created, j: joined, f: the join failed, r: RTP is ready
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"j", {}},
        {"r", {}},
        {"jrrj", {"joined 0"}},
        {"rj", {"joined 0"}},
        {"cr", {"joined 0"}},
        {"cfrf", {"joined 5", "joined 5"}},
    };
    for (const auto& [events, expected] : cases) {
        RecordingComponent component;
        const auto session = CSsSession::Create(nullptr, &component);
        for (const char event : events) {
            if (event == 'c') session->on_session_create_cfm(0);
            if (event == 'j') session->on_session_join_cfm(0);
            if (event == 'f') session->on_session_join_cfm(5);
            if (event == 'r') session->on_rtp_ready_ind();
        }
        EXPECT_EQ(component.Take(), expected) << events;
    }
}

TEST(SessionJoin, WithoutAConferenceEverythingIsRefused) {
    const auto session = CSsSession::Create(nullptr, nullptr);
    EXPECT_NE(session->JoinSession(nullptr, 1, 0, 0, nullptr), VC_OK);
    // The ids are unsigned, so one comparison of their sum with zero covers the three.
    EXPECT_EQ(session->GetNodeID() + session->GetTopMSNodeID() + session->GetUserID(1), 0u);
    EXPECT_EQ(session->JoinPrivateChannel(), SS_ERR_CHANNEL);
    EXPECT_EQ(session->OnAnnoBegin(true), SS_ERR_FAILED);
    EXPECT_EQ(session->CreateAnnotEdit(1, 1), nullptr);
    const MC_Msg_Reg_Key key;
    // There is no component to tell and no result to check; the call just has to return.
    session->on_session_msg(MC_MSG_REG_REGISTER_KEY_IND, &key);
}

TEST(SessionDetach, WaitsForTheCallInFlightAndLetsNoFurtherOneThrough) {
    RecordingComponent component;
    MC_Event entered;
    MC_Event released;
    // Holds the session inside a callback until the test lets go, which keeps a call in flight
    // while Detach runs.
    component.on_call = [&](const std::string&) {
        entered.set_event();
        released.wait(MC_INFINITE);
    };
    const auto session = CSsSession::Create(nullptr, &component);
    const std::jthread conference([&] { session->on_session_terminate_notify(); });
    entered.wait(MC_INFINITE);

    auto detached = std::async(std::launch::async, [&] { session->Detach(); });
    // Detach cannot finish before released is set, so a slow machine does not make this fail. It
    // could at worst hide a Detach that does not wait.
    EXPECT_EQ(detached.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    released.set_event();
    detached.get();
    // The line is stored after on_call returns, so finding it here shows that the callback ran to
    // its end before Detach did.
    EXPECT_THAT(component.Take(), ElementsAre("terminated 0"));

    // The session still exists, but after Detach it must keep this call from the component.
    session->on_session_terminate_ind(1);
    EXPECT_THAT(component.Take(), IsEmpty());
}

// Plays the conference's part: the tests hand the session registry messages directly and look at
// what it keeps or passes on.
class SessionRegistry : public testing::Test {
protected:
    static constexpr std::uint16_t kKeyId = 40;

    void Tell(MC_Message_Id id, const MC_Message& message) { session->on_session_msg(id, &message); }

    void TellOfRootKey(MC_Message_Id id, std::int32_t result = MC_OK) {
        // The root key is recognised by its name, the session's own key name with this suffix. The
        // message also gives it the id under which TellOfObject reports objects.
        const std::string name = session->get_session_key()->get_key_name() + std::string("/ShAnnotation");
        Tell(id, MC_Msg_Reg_Key{.result = result, .key_name = name, .key_id = kKeyId});
    }

    void TellOfObject(MC_Message_Id id, const _tag_reg_object& object, std::int32_t result = MC_OK) {
        Tell(id, MC_Msg_Reg_Objects{.key_id = kKeyId, .objects = {{object, result}}});
    }

    MC_Conference conference;  // not connected, so every request is refused
    RecordingComponent component;
    // Declared last, so this reference is released while the conference and the component still
    // exist.
    const MC_Ref<CSsSession> session = CSsSession::Create(&conference, &component);
};

TEST_F(SessionRegistry, WhatExistsAlreadyIsConfirmedAndWhatFailsIsRemoved) {
    ASSERT_EQ(session->OnAnnoBegin(false), VC_OK);
    const auto kept = session->CreateAnnotEdit(1, 1);
    const auto lost = session->CreateAnnotEdit(1, 2);
    // An error saying that the key or object exists already counts as success, so the first
    // annotation takes the id 51 from the reply. A full registry is a real failure, and the second
    // annotation is removed.
    TellOfRootKey(MC_MSG_REG_REGISTER_KEY_CFM, MC_ERR_KEY_EXISTS);
    TellOfObject(MC_MSG_REG_REGISTER_OBJ_CFM, {7, "Annot1", 51}, MC_ERR_OBJECT_EXISTS);
    TellOfObject(MC_MSG_REG_REGISTER_OBJ_CFM, {7, "Annot2", 52}, MC_ERR_REGISTRY_FULL);

    EXPECT_EQ(session->GetAnnotEdit(1, 1), kept);
    EXPECT_EQ(kept->get_obj_id(), 51u);
    EXPECT_EQ(session->GetAnnotEdit(1, 2), nullptr);
    // The session has let go of this annotation, but the test's own reference keeps it usable, and
    // it was not given the id 52.
    EXPECT_EQ(lost->get_obj_id(), 0u);
}

TEST_F(SessionRegistry, ARootKeyThatIsRemovedIsNotUsedAgain) {
    // The key is lost in two ways, by a failed registration and by a later deletion. Both rounds
    // use the same session, so OnAnnoBegin must be able to start again after a loss.
    for (const auto& [message, result] :
         {std::pair{MC_MSG_REG_REGISTER_KEY_CFM, MC_ERR_REGISTRY_FULL}, {MC_MSG_REG_DELETE_KEY_IND, MC_OK}}) {
        ASSERT_EQ(session->OnAnnoBegin(true), VC_OK);
        ASSERT_NE(session->CreateAnnotEdit(1, 1), nullptr);
        ASSERT_NE(session->GetAnnotEdit(1, 1), nullptr);
        TellOfRootKey(message, result);
        EXPECT_EQ(session->CreateAnnotEdit(1, 1), nullptr);
    }
}

TEST_F(SessionRegistry, OnlyTheDeletionOfAnAnnotationIsPassedOn) {
    TellOfRootKey(MC_MSG_REG_REGISTER_KEY_IND);
    // Names are matched without regard to case, and the number after the prefix is reported:
    // annot12 gives 12, and LASER7 gives 7 with the laser flag. Annot-1 still counts as an
    // annotation but with number 0. A shortened name, an empty name and type 10 are passed over.
    const _tag_reg_object objects[] = {{7, "annot12", 1}, {7, "LASER7", 2},  {7, "Anno", 3},
                                       {7, "", 4},        {10, "Annot5", 5}, {7, "Annot-1", 6}};
    for (const _tag_reg_object& object : objects) {
        TellOfObject(MC_MSG_REG_REGISTER_OBJ_IND, object);
        Tell(MC_MSG_REG_DELETE_OBJ_IND, MC_Msg_Reg_Delete_Object{.object_id = object.id});
        // By now the object has been deleted, so the update finds nothing and adds no line.
        Tell(MC_MSG_EDIT_UPDATE_IND, MC_Msg_Edit_Update{.object_id = object.id});
    }
    EXPECT_THAT(component.Take(), ElementsAre("delete 12 0", "delete 7 1", "delete 0 0"));
}

TEST_F(SessionRegistry, ThePrivateChannelIsKnownByItsWholeNameAndJoinedOnlyOnRequest) {
    const TraceText trace;
    TellOfRootKey(MC_MSG_REG_REGISTER_KEY_IND);
    TellOfObject(MC_MSG_REG_REGISTER_OBJ_IND,
                 {.type = 10, .name = "Adaptation_Channel", .base_channel_id = 33});
    TellOfObject(MC_MSG_REG_REGISTER_OBJ_IND,
                 {.type = 10, .name = "adaptation_channel2", .base_channel_id = 44});
    // Nobody asked for this join, so the session must not take the channel as joined.
    Tell(MC_MSG_CHANNEL_JOIN_CFM, MC_Msg_Channel_Join{.channel_id = 33});

    EXPECT_EQ(session->JoinPrivateChannel(), SS_ERR_CHANNEL);
    // JoinPrivateChannel returns the same error when no channel is known, so the trace has to show
    // that 33 was tried. It also shows that the longer name with channel 44 did not replace it.
    EXPECT_THAT(trace.Read(), HasSubstr("Join Channel: 33 failed!"));
}

}  // namespace
}  // namespace test
