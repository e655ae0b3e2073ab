#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "platform/conference/registry.h"
#include "platform/conference/types.h"

namespace conference {
class Client;
}

// What every imcc_ request takes first.
using MC_Conference_Handle = conference::Client*;

// What the conference tells the host. Nothing that the server sent later reaches the session before the
// call has returned, so a share state never overtakes the token indication, nor a peer's message its join.
class MC_Conference_Sink {
public:
    // Runs the task on the host's thread, in the order of posting. Called on the conference thread.
    // A task that runs after disconnect() does nothing.
    virtual void post(std::function<void()> task) = 0;

    // The rest is called from those tasks.

    // For every node that is there already, then for this one, then for each newcomer.
    virtual void on_user_join(const _tag_vezo_user_record& user) = 0;
    virtual void on_user_leave(const _tag_vezo_user_record& user) = 0;
    // While a session is joined. `holder` is a node id, or 0; the bytes are for the component.
    virtual void on_token_ind(std::uint32_t holder, std::span<const std::uint8_t> indication) = 0;
    // The server has gone or has dropped this node. The last call; the session is told as well.
    virtual void on_conference_lost() = 0;

protected:
    ~MC_Conference_Sink() = default;
};

// One node's place in a conference, with the conference thread that delivers to it. It carries one session
// and must outlive it. Only connect and disconnect wait for anything, and belong to the host's thread;
// the rest may be called from any thread.
class MC_Conference : public MC_Reg_Root {
public:
    MC_Conference();
    ~MC_Conference();

    // Enters the conference served at that Unix socket, within a few seconds or not at all. Once only.
    // The sink stays valid until disconnect().
    [[nodiscard]] std::error_code connect(const std::string& socket_path, MC_Conference_Sink& sink);
    // Leaves, ends the conference thread and empties the registry. No callback is made for it, or after it.
    void disconnect();

    // These three are 0 before connect.
    std::uint32_t get_node_id() const;
    std::uint32_t get_top_ms_node_id() const;
    std::uint32_t get_conference_id() const;
    std::optional<_tag_vezo_user_record> get_user_record(std::uint32_t node_id) const;

    // Only kept: the socket is private to its user, and media is not encrypted.
    void set_rtp_encrypt(bool enable) { rtp_encrypt_ = enable; }
    bool get_rtp_encrypt() const { return rtp_encrypt_; }

    // The share token goes to the last node that asked; only its holder can free it. An MC_Result.
    int request_token();
    int release_token();

    MC_Conference_Handle get_handle() const { return client_.get(); }

private:
    const std::shared_ptr<conference::Client> client_;
    std::atomic<bool> rtp_encrypt_ = false;
};
