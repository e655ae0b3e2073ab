#pragma once

#include <gmock/gmock.h>

#include <list>

#include "platform/conference/requests.h"
#include "platform/conference/session.h"
#include "tests/support/conference_fixture.h"

namespace test {

using Lines = std::vector<std::string>;

inline constexpr std::uint8_t kSessionChannel = 2;
inline constexpr std::uint8_t kPrivateChannel = 255;

// Blanks are left out.
std::vector<std::uint8_t> FromHex(std::string_view hex);

// A node that writes down, as one line each, all that its host and its session are told. Bytes are
// written in hex, or as their count when there are many.
class RecordingNode : public ConferenceNode {
public:
    explicit RecordingNode(const std::string& socket);
    ~RecordingNode() override;

    // With a new session object, as a new component would.
    int JoinSession();
    MC_Session& session() { return *session_; }
    MC_Conference_Handle handle() { return conference().get_handle(); }

    int Signal(std::uint8_t type, std::string_view hex);
    int Media(_MSP_Data_Type type, std::string_view hex);
    int Data(std::uint32_t to, const std::vector<std::uint8_t>& bytes, std::uint8_t channel = kSessionChannel,
             std::uint8_t packet_type = 1, bool key = false);

    // Runs on the conference thread, inside each signal's callback. Set it before JoinSession.
    std::function<void()> on_signal;

    void Note(std::string line);
    Lines Peek();
    Lines Take();

private:
    void OnUserJoin(const _tag_vezo_user_record& user) override;
    void OnUserLeave(const _tag_vezo_user_record& user) override;
    void OnToken(std::uint32_t holder, std::span<const std::uint8_t> indication) override;
    void OnLost() override { Note("lost"); }

    MC_Ref<MC_Session> session_;
    std::mutex mutex_;
    Lines lines_;  // guarded by mutex_
};

// Nodes get the ids 1, 2, 3 in the order of their making.
class ConferenceTest : public testing::Test {
protected:
    explicit ConferenceTest(conference::ServerOptions options = {}) : server_(options) {}

    RecordingNode& Connect() { return nodes_.emplace_back(server_.socket()); }
    // In the session, and with everybody's lines cleared.
    RecordingNode& Join();
    void GiveToken(RecordingNode& node);

    // Waits until all that was sent so far has been handled everywhere, and takes the node's lines.
    // So an empty answer means that nothing is on its way.
    Lines Heard(RecordingNode& node);
    void ForgetAll();
    // Pumps every node.
    [[nodiscard]] bool Hears(RecordingNode& node, const std::string& line);

    ConferenceServer server_;
    std::list<RecordingNode> nodes_;

private:
    void Settle(RecordingNode& node);

    std::uint8_t last_echo_ = 0;
};

}  // namespace test
