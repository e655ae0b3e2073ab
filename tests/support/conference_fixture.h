#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/conference/conference.h"
#include "platform/conference/server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"

namespace test {

// A real conference server inside the test's process. Throws when it cannot start.
class ConferenceServer {
public:
    explicit ConferenceServer(conference::ServerOptions options = {});

    std::string socket() const { return dir_.File("conference"); }
    // To the nodes it looks as if the server had died.
    void Stop() { server_.reset(); }

private:
    TempDir dir_;
    std::optional<conference::Server> server_;
};

// A connected node whose host thread is the test's own: the sink's calls are made inside Pump, and until
// then they hold back what the session would get. Derive from it to pass them on to a component.
class ConferenceNode {
public:
    // Throws when it cannot connect.
    explicit ConferenceNode(const std::string& socket);
    virtual ~ConferenceNode() = default;

    MC_Conference& conference() { return conference_; }
    std::uint32_t id() const { return conference_.get_node_id(); }

    // Runs what was posted so far.
    void Pump();

    // As in MC_Conference_Sink.
    virtual void OnUserJoin(const _tag_vezo_user_record& /*user*/) {}
    virtual void OnUserLeave(const _tag_vezo_user_record& /*user*/) {}
    virtual void OnToken(std::uint32_t /*holder*/, std::span<const std::uint8_t> /*indication*/) {}
    virtual void OnLost() {}

private:
    // A member rather than a base, since the conference thread posts while a derived class is being built.
    struct Sink final : MC_Conference_Sink {
        explicit Sink(ConferenceNode& owner) : node(owner) {}

        void post(std::function<void()> task) override;
        void on_user_join(const _tag_vezo_user_record& user) override { node.OnUserJoin(user); }
        void on_user_leave(const _tag_vezo_user_record& user) override { node.OnUserLeave(user); }
        void on_token_ind(std::uint32_t holder, std::span<const std::uint8_t> indication) override {
            node.OnToken(holder, indication);
        }
        void on_conference_lost() override { node.OnLost(); }

        ConferenceNode& node;
        std::mutex mutex;
        std::deque<std::function<void()>> tasks;  // guarded by mutex
    };

    Sink sink_{*this};
    MC_Conference conference_;
};

// WaitUntil, with the nodes pumped meanwhile.
template <class Condition>
[[nodiscard]] bool PumpUntil(const std::vector<ConferenceNode*>& nodes, Condition condition) {
    return WaitUntil([&] {
        for (ConferenceNode* node : nodes) {
            node->Pump();
        }
        return condition();
    });
}

}  // namespace test
