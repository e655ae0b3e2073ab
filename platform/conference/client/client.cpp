/*
 * Runs the client's end of a conference: Connect greets the server and waits for the welcome, a
 * joined session's requests go out through the uplink, and incoming frames are handed to the
 * session or the host. The state goes from idle through greeting to connected, then to lost when
 * the connection ends or closed when the client ends it. One mutex guards state, session and
 * users. Calls into the session or the sink are made without it, since they may come back into the
 * client.
 */
#include "platform/conference/client/client.h"

#include "platform/conference/client/delivery.h"
#include "platform/conference/transport/log.h"
#include "platform/util/scope_exit.h"

namespace conference {
namespace {

constexpr std::chrono::seconds kGreetingLimit{8};

}  // namespace

std::error_code Client::Connect(const std::string& socket_path, MC_Conference_Sink& sink) {
    std::unique_lock lock(mutex_);
    if (state_ != State::kIdle) return std::make_error_code(std::errc::already_connected);
    sink_ = &sink;
    // A failed Open leaves the state idle, so Connect may be tried again; after a failed greeting
    // it may not.
    if (const auto error = uplink_.Open(socket_path, *this)) return error;

    state_ = State::kGreeting;
    uplink_.Send(Encode({.kind = Kind::kHello, .code = kProtocolVersion}));
    const bool answered =
        state_changed_.wait_for(lock, kGreetingLimit, [this] { return state_ != State::kGreeting; });
    // The node and not the state decides: if the connection is lost right after the welcome, the
    // state is already kLost, but Connect succeeds and OnClosed reports the loss.
    if (identity_.node != 0) return {};

    state_ = State::kClosed;
    // OnFrame and OnClosed lock the same mutex, so the uplink is closed without it.
    lock.unlock();
    uplink_.Close();
    return std::make_error_code(answered ? std::errc::connection_reset : std::errc::timed_out);
}

void Client::Disconnect() {
    MC_Ref<MC_Session> session;
    {
        const std::lock_guard lock(mutex_);
        // From here on OnClosed stays silent, and calls still waiting for the host are dropped.
        state_ = State::kClosed;
        session = std::move(session_);
    }
    uplink_.Close();
}

Client::Identity Client::identity() const {
    const std::lock_guard lock(mutex_);
    return identity_;
}

std::optional<_tag_vezo_user_record> Client::FindUser(std::uint32_t node) const {
    const std::lock_guard lock(mutex_);
    const auto found = users_.find(node);
    if (found == users_.end()) return std::nullopt;
    return found->second;
}

// ---- Requests

MC_Result Client::Join(MC_Session& session, std::uint8_t session_id) {
    const std::lock_guard lock(mutex_);
    if (state_ != State::kConnected) return MC_ERR_DISCONNECTED;
    if (session_) return MC_ERR_INVALID_STATE;
    // SendData tells the two channels apart by number, so the session's must differ.
    if (session_id == kPrivateChannel) return MC_ERR_INVALID_ARGUMENT;

    session_ = mc_add_ref(&session);
    session_id_ = session_id;
    session_open_ = false;
    on_private_channel_ = false;
    // The number marks this join, so that OnSessionOpened can tell its answer from one to an
    // earlier join.
    return uplink_.Send(Encode({.kind = Kind::kJoinSession, .id = ++join_count_}));
}

MC_Result Client::Leave(MC_Session& session) {
    MC_Ref<MC_Session> released;  // after the lock
    const std::lock_guard lock(mutex_);
    if (session_.get() != &session) return MC_ERR_INVALID_STATE;
    released = std::move(session_);
    uplink_.Send(Encode({.kind = Kind::kLeaveSession}));  // a server that has gone needs no telling
    return MC_OK;
}

// The server sends the private channel to the whole session, and each node filters it. A viewer joins
// when it sees the share state, so it gets the key frame right behind it, which a round trip would miss.
MC_Result Client::JoinChannel(std::uint8_t channel) {
    const std::lock_guard lock(mutex_);
    if (const MC_Result result = CheckJoinedLocked()) return result;
    if (channel != kPrivateChannel) return MC_ERR_NO_CHANNEL;

    on_private_channel_ = true;
    // Posted, because the mutex is held here and Receiver locks it again. If the channel has been
    // left by then, no confirmation is given.
    uplink_.Post([this] {
        const MC_Msg_Channel_Join confirmation{.channel_id = kPrivateChannel};
        if (const auto session = Receiver(Kind::kChannelData)) {
            session->on_session_msg(MC_MSG_CHANNEL_JOIN_CFM, &confirmation);
        }
    });
    return MC_OK;
}

// Nothing is sent: Receiver just drops the channel's data from now on.
MC_Result Client::LeaveChannel(std::uint8_t channel) {
    const std::lock_guard lock(mutex_);
    if (channel != kPrivateChannel) return MC_ERR_NO_CHANNEL;
    on_private_channel_ = false;
    return MC_OK;
}

MC_Result Client::Request(const Header& header, Bytes first, Bytes second) {
    if (first.size() + second.size() > MaxPayload(header.kind)) return MC_ERR_INVALID_ARGUMENT;
    Packet packet = Encode(header, first, second);

    // Check and Send share one lock, so no request slips in behind the message with which Leave
    // ends the session.
    const std::lock_guard lock(mutex_);
    if (const MC_Result result = CheckJoinedLocked()) return result;
    return uplink_.Send(std::move(packet));
}

MC_Result Client::SendData(std::uint8_t channel, Header header, Bytes data) {
    {
        // Released before Request, which takes the mutex itself and checks the join anew.
        const std::lock_guard lock(mutex_);
        if (const MC_Result result = CheckJoinedLocked()) return result;
        const bool is_private = channel == kPrivateChannel;
        // With session_id_ 5, channel 5 goes out as kPeerData and 6 is refused; the private
        // channel must have been joined.
        if (is_private ? !on_private_channel_ : channel != session_id_) return MC_ERR_NO_CHANNEL;
        header.kind = is_private ? Kind::kChannelData : Kind::kPeerData;
    }
    return Request(header, data);
}

MC_Result Client::CheckJoinedLocked() const {
    if (state_ != State::kConnected) return MC_ERR_DISCONNECTED;
    return session_ ? MC_OK : MC_ERR_INVALID_STATE;
}

// ---- The conference thread

bool Client::OnFrame(const Frame& frame) {
    // OnWelcome never accepts node 0, so 0 means that no welcome has come yet and this frame must
    // be it.
    if (identity().node == 0) return OnWelcome(frame);

    if (frame.kind == Kind::kUserJoined || frame.kind == Kind::kUserLeft) {
        OnUser(frame);
    } else if (frame.kind == Kind::kToken) {
        OnToken(frame);
    } else if (frame.kind == Kind::kSessionOpened) {
        OnSessionOpened(frame);
    } else if (const auto session = Receiver(frame.kind)) {
        return Deliver(frame, *session);
    }
    // A frame without a receiver is dropped and is no error: the private channel's data also
    // reaches nodes that have not joined it.
    return true;
}

MC_Ref<MC_Session> Client::Receiver(Kind kind) const {
    const std::lock_guard lock(mutex_);
    if (!session_open_ || (kind == Kind::kChannelData && !on_private_channel_)) return nullptr;
    // A reference of its own keeps the session alive for the caller if Leave drops the client's in
    // the meantime.
    return mc_add_ref(session_.get());
}

bool Client::OnWelcome(const Frame& frame) {
    Bytes payload = frame.payload;
    const auto conference_id = Take<std::uint32_t>(payload);
    const std::lock_guard lock(mutex_);
    if (state_ != State::kGreeting || frame.kind != Kind::kWelcome || frame.node == 0 || !conference_id) {
        return false;
    }
    identity_ = {.node = frame.node, .media_server_node = kMediaServerNode, .conference = *conference_id};
    users_[frame.node] = {.node_id = frame.node, .user_id = frame.id};
    state_ = State::kConnected;
    state_changed_.notify_all();
    return true;
}

void Client::OnUser(const Frame& frame) {
    const _tag_vezo_user_record user{.node_id = frame.node, .user_id = frame.id};
    const bool joined = frame.kind == Kind::kUserJoined;
    {
        const std::lock_guard lock(mutex_);
        users_[user.node_id] = user;
        if (!joined) users_.erase(user.node_id);
    }
    TellHost([user, joined](MC_Conference_Sink& sink) {
        joined ? sink.on_user_join(user) : sink.on_user_leave(user);
    });
}

void Client::OnToken(const Frame& frame) {
    if (!Receiver(frame.kind)) return;
    TellHost([holder = frame.node, bytes = std::vector(frame.payload.begin(), frame.payload.end())](
                 MC_Conference_Sink& sink) { sink.on_token_ind(holder, bytes); });
}

void Client::OnSessionOpened(const Frame& frame) {
    {
        const std::lock_guard lock(mutex_);
        // After join 1, leave and join 2, a late answer to 1 leaves the session shut, and the
        // answer to 2 opens it.
        session_open_ = frame.id == join_count_;
    }
    // What an earlier session left is stale; the server announces the registry anew.
    if (const auto session = Receiver(frame.kind)) session->get_session_key()->remove_children();
}

void Client::TellHost(std::function<void(MC_Conference_Sink&)> call) {
    // Matched by the Resume after the host's handler; a client that is gone or closed by then gets
    // none.
    uplink_.Pause();
    sink_->post([weak = weak_from_this(), call = std::move(call)] {
        const auto self = weak.lock();
        if (!self) return;
        // The lock lasts only for this statement, so the host may call the client from within its
        // handler.
        if (const std::lock_guard lock(self->mutex_); self->state_ == State::kClosed) return;
        const MC_Scope_Exit resume([&] { self->uplink_.Resume(); });
        call(*self->sink_);
    });
}

void Client::OnClosed() {
    MC_Ref<MC_Session> session;
    {
        const std::lock_guard lock(mutex_);
        if (state_ == State::kClosed) return;
        const State before = std::exchange(state_, State::kLost);
        state_changed_.notify_all();
        if (before != State::kConnected) return;
        session = mc_add_ref(session_.get());
    }
    CONFERENCE_TRACE(WARNING, "the connection to the server has ended");
    // Runs at the end of the function, so the host hears of the loss after the session.
    const MC_Scope_Exit tell_host(
        [this] { TellHost([](MC_Conference_Sink& sink) { sink.on_conference_lost(); }); });
    if (session) session->on_session_terminate_ind(MC_ERR_DISCONNECTED);
}

}  // namespace conference
