/*
 * Decides by a node's stage what each of its frames may do and where it goes. A hello of the right
 * version takes a node from kConnected to kInConference, and a join takes it on to kInSession,
 * where frames go to the media server, the registry or other nodes. All three parts work on one
 * roster. Add has to come before Handle and Remove for a node, since both look it up and expect to
 * find it. A false result travels up through Handle to the connection.
 */
#include "platform/conference/server/hub.h"

#include <ctime>

#include "platform/conference/transport/log.h"

namespace conference {
namespace {

using Stage = Roster::Stage;

// Apart from node ids, so that nobody comes to take the one for the other.
constexpr std::uint32_t kUserIdOffset = 1000;

// Node 3, for example, is presented with the user id 1003.
Header UserHeader(Kind kind, std::uint32_t node) {
    return {.kind = kind, .node = node, .id = node + kUserIdOffset};
}

}  // namespace

// The media server and the registry keep a reference to roster_, which must therefore stay
// declared before them. The id is the start time in seconds.
Hub::Hub(CodecOffer codecs)
    : conference_id_(static_cast<std::uint32_t>(std::time(nullptr))),
      media_server_(roster_, codecs),
      registry_(roster_) {}

// Ids start at 1, which leaves 0 to mean nobody: no token holder, or no one to leave out of a
// broadcast.
std::uint32_t Hub::Add(Outbox outbox) {
    roster_.nodes[++last_node_] = {.outbox = std::move(outbox)};
    return last_node_;
}

void Hub::Remove(std::uint32_t node) {
    const Stage stage = roster_.nodes.at(node).stage;
    // Before the erase, because LeaveSession looks the node up in the roster and gives back a
    // token it holds.
    if (stage == Stage::kInSession) LeaveSession(node);
    roster_.nodes.erase(node);
    // The others were never told of a node that had not said hello, so they are not told that it
    // left.
    if (stage == Stage::kConnected) return;
    CONFERENCE_TRACE(NORMAL, "node " << node << " has left");
    roster_.SendToAll(Encode(UserHeader(Kind::kUserLeft, node)), node, Stage::kInConference);
}

bool Hub::Handle(std::uint32_t node, const Frame& frame) {
    switch (roster_.nodes.at(node).stage) {
        case Stage::kConnected:
            if (frame.kind != Kind::kHello || frame.code != kProtocolVersion) return false;
            Greet(node);
            return true;
        case Stage::kInConference:
            if (frame.kind != Kind::kJoinSession) return false;
            JoinSession(node, frame.id);
            return true;
        case Stage::kInSession:
            return HandleInSession(node, frame);
    }
    return false;
}

// A frame of a kind not listed here, such as a second hello, costs the node its connection, and so
// does a registry request that cannot be parsed. Bad signals and media are merely dropped.
bool Hub::HandleInSession(std::uint32_t node, const Frame& frame) {
    switch (frame.kind) {
        case Kind::kLeaveSession:
            LeaveSession(node);
            return true;
        case Kind::kRequestToken:
            // Granted at once, even while another node holds the token: the last to ask has it.
            media_server_.GiveToken(node);
            return true;
        case Kind::kReleaseToken:
            media_server_.ReleaseToken(node);
            return true;
        case Kind::kSignal:
            media_server_.OnSignal(node, frame.code, frame.payload);
            return true;
        case Kind::kMedia:
            media_server_.OnMedia(node, frame.code, frame.payload);
            return true;
        case Kind::kPeerData:
        case Kind::kChannelData:
            RouteData(node, frame);
            return true;
        case Kind::kRegisterKey:
            return registry_.RegisterKey(node, frame.payload);
        case Kind::kRegisterObject:
            return registry_.RegisterObject(node, frame.payload);
        case Kind::kDeleteObject:
            return registry_.DeleteObject(node, frame.payload);
        case Kind::kEdit:
            registry_.Edit(node, frame.id, frame.payload);
            return true;
        default:
            return false;
    }
}

// The newcomer gets its welcome, then the users already there, then itself. Its stage changes only
// after the loop, so the loop does not list it, and the broadcast that follows reaches it along
// with the others.
void Hub::Greet(std::uint32_t node) {
    CONFERENCE_TRACE(NORMAL, "node " << node << " has joined");
    Roster::Node& newcomer = roster_.nodes.at(node);
    newcomer.outbox(Encode(UserHeader(Kind::kWelcome, node), BytesOf(conference_id_)));
    for (const auto& [id, other] : roster_.nodes) {
        if (other.stage != Stage::kConnected) newcomer.outbox(Encode(UserHeader(Kind::kUserJoined, id)));
    }
    newcomer.stage = Stage::kInConference;
    roster_.SendToAll(Encode(UserHeader(Kind::kUserJoined, node)), 0, Stage::kInConference);
}

// The tag is the node's own and goes back unchanged as the id of kSessionOpened.
void Hub::JoinSession(std::uint32_t node, std::uint32_t tag) {
    roster_.nodes.at(node).stage = Stage::kInSession;
    roster_.SendTo(node, Encode({.kind = Kind::kSessionOpened, .id = tag}));
    registry_.AnnounceChannel(node);
    roster_.SendTo(node, Encode({.kind = Kind::kJoinConfirmed}));
    roster_.SendTo(node, Encode({.kind = Kind::kRtpReady}));
    // In this order: a node takes a share state only from the holder, and marks only during an annotation.
    media_server_.BringUpToDate(node);
    registry_.BringUpToDate(node);
}

void Hub::LeaveSession(std::uint32_t node) {
    // Changed first, so that the node already counts as out of the session while OnLeave sends to
    // the rest.
    roster_.nodes.at(node).stage = Stage::kInConference;
    media_server_.OnLeave(node);
}

void Hub::RouteData(std::uint32_t source, const Frame& frame) {
    // A peer must not pass for the media server, which alone sends this packet type to a node.
    if (frame.code == kPacketMediaServer) {
        if (frame.node == kMediaServerNode) media_server_.OnData(source, frame.payload);
        return;
    }
    // Encoded anew, because the node field changes its meaning: it arrives as the destination and
    // leaves as the source. The source is the connection's own id, so a node cannot speak for
    // another.
    const Packet packet =
        Encode({.kind = frame.kind, .code = frame.code, .key = frame.key, .node = source}, frame.payload);
    if (frame.node == MC_NODE_ALL) {
        roster_.SendToAll(packet, source);
    } else {
        roster_.SendTo(frame.node, packet);
    }
}

}  // namespace conference
