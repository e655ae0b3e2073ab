/*
 * Joins the conference, passes its news to the component and takes the token before sharing. Start
 * asks for the token, on_token_ind hears who holds it, and Share then begins the share. Before the
 * node has joined, Start only notes the wish, and OnJoined acts on it. The conference's calls come
 * as tasks of loop_, so the token's state needs no lock.
 */
#include "host/node.h"

#include <utility>

#include "host/console.h"
#include "host/sources.h"
#include "platform/util/scope_exit.h"

namespace host {
namespace {

constexpr std::uint8_t kSessionId = 2;
constexpr SsSize kEmptyViewSize{1280, 720};

}  // namespace

// Connect runs while component_ is being made, so conference_ must be declared before it. Tasks
// posted meanwhile wait for Run.
Node::Node(NodeOptions options) : options_(std::move(options)), component_(*this, Connect()) {
    CheckSource(component_, options_.source);
}

// Returns this node's user id.
std::uint32_t Node::Connect() {
    if (const auto error = conference_.connect(options_.socket, *this)) {
        throw std::runtime_error("cannot reach a server at " + options_.socket + ": " + error.message());
    }
    const auto user = conference_.get_user_record(conference_.get_node_id());
    return user ? user->user_id : 0;
}

void Node::Run() {
    wants_to_share_ = options_.share_at_once;
    if (!options_.share_at_once) ShowView(kEmptyViewSize);
    component_->AttachSessionInfo(&conference_, kSessionId, /*ucFlag=*/0, /*ucInfoLen=*/0, nullptr);

    // The callback runs on the console's thread and only posts; Execute runs in the loop.
    const Console console(
        [this](const std::string& line) { loop_.PostWhenIdle([this, line] { Execute(line); }); });
    loop_.Run();
}

void Node::on_user_join(const _tag_vezo_user_record& user) {
    const SsUserJoinInfo info{.dwNodeId = user.node_id, .dwUserId = user.user_id};
    component_->UserJoin(&info);
}

void Node::on_user_leave(const _tag_vezo_user_record& user) {
    const SsUserJoinInfo info{.dwNodeId = user.node_id, .dwUserId = user.user_id};
    component_->UserLeave(&info);
}

void Node::on_token_ind(std::uint32_t holder, std::span<const std::uint8_t> indication) {
    const SsTokenParameter parameter{.wLen = static_cast<std::uint16_t>(indication.size()),
                                     .pData = indication.data()};
    component_->SH_OnTokenParameterInd(&parameter, 0);

    holds_token_ = holder == conference_.get_node_id();
    if (holds_token_) --unanswered_requests_;
    // After a quick "start, stop, start" only the answer to the last request counts.
    if (unanswered_requests_ > 0 || !wants_to_share_) return;
    wants_to_share_ = holds_token_;
    if (holds_token_) Share();
}

void Node::on_conference_lost() {
    Print("error: the connection to the server is lost");
    Stop();
}

// The codecs are agreed, so a share may start.
void Node::OnJoined() {
    if (std::exchange(joined_, true)) return;
    Print("node ", conference_.get_node_id());
    // The flag is cleared first because Start returns at once while it is set.
    if (std::exchange(wants_to_share_, false)) Start();
}

void Node::Start() {
    if (wants_to_share_) return;
    if (joined_) {
        // A request that fails throws here, before it is counted or the wish is noted.
        Check(conference_.request_token(), "reach the server");
        ++unanswered_requests_;
    }
    wants_to_share_ = true;
}

void Node::Share() {
    // If choosing the source or starting throws, this gives the token back, so that another node
    // may share.
    MC_Scope_Exit give_up([this] { Stop(); });
    view_.Hide();  // or it would be in the picture
    SelectSource(component_, options_.source);
    Check(component_->SH_Start(), "start sharing");
    give_up.dismiss();
}

void Node::Stop() {
    wants_to_share_ = false;
    // The share stops before the token is released, so the token is not given up while this node
    // still shares.
    component_->SH_Stop();
    conference_.release_token();
}

}  // namespace host
