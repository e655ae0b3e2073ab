#pragma once

#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/conference/client/uplink.h"
#include "platform/conference/session.h"

namespace conference {

// What stands behind MC_Conference, MC_Session and the imcc_ requests: the node's state, and the routing
// of the server's frames to the host's sink and to the session. Their thread rules hold here.
class Client final : public std::enable_shared_from_this<Client>, private Uplink::Listener {
public:
    struct Identity {
        std::uint32_t node = 0;
        std::uint32_t media_server_node = 0;
        std::uint32_t conference = 0;
    };

    std::error_code Connect(const std::string& socket_path, MC_Conference_Sink& sink);
    void Disconnect();

    Identity identity() const;
    std::optional<_tag_vezo_user_record> FindUser(std::uint32_t node) const;

    MC_Result Join(MC_Session& session, std::uint8_t session_id);
    MC_Result Leave(MC_Session& session);
    MC_Result JoinChannel(std::uint8_t channel);
    MC_Result LeaveChannel(std::uint8_t channel);

    // Requests of the joined session.
    MC_Result Request(const Header& header, Bytes first = {}, Bytes second = {});
    MC_Result SendData(std::uint8_t channel, Header header, Bytes data);

private:
    enum class State { kIdle, kGreeting, kConnected, kLost, kClosed };

    bool OnFrame(const Frame& frame) override;
    void OnClosed() override;

    bool OnWelcome(const Frame& frame);
    void OnUser(const Frame& frame);
    void OnToken(const Frame& frame);
    void OnSessionOpened(const Frame& frame);
    void TellHost(std::function<void(MC_Conference_Sink&)> call);

    MC_Result CheckJoinedLocked() const;
    // The session that is to get a frame of that kind, if any.
    MC_Ref<MC_Session> Receiver(Kind kind) const;

    MC_Conference_Sink* sink_ = nullptr;  // set before the conference thread starts

    mutable std::mutex mutex_;  // guards all down to uplink_; never held during a callback
    std::condition_variable state_changed_;
    State state_ = State::kIdle;
    Identity identity_;
    std::map<std::uint32_t, _tag_vezo_user_record> users_;
    MC_Ref<MC_Session> session_;
    std::uint8_t session_id_ = 0;
    std::uint32_t join_count_ = 0;
    bool session_open_ = false;  // false while frames for an earlier session may still arrive
    bool on_private_channel_ = false;

    Uplink uplink_;
};

}  // namespace conference
