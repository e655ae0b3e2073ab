/*
 * Runs the share: it hands out one token, relays the holder's share state and media, and works out
 * which decoders the nodes have in common. holder_ is 0 while the token is free. share_state_ is
 * the holder's last state as a finished packet, or null while it does not share. decoders_ has the
 * latest consultation of each node that sent one, and the common answer is computed from it each
 * time. BringUpToDate replays all this to a joining node, and OnLeave takes a leaving node out of
 * it.
 */
#include "platform/conference/server/media_server.h"

#include "platform/conference/transport/log.h"

namespace conference {
namespace {

// Nodes send 1, 3 and 5. The server answers with 2 and 4, and relays 1.
enum SignalType : std::uint8_t {
    kShareState = 1,
    kShareStateConfirmation = 2,
    kConsultationRequest = 3,
    kConsultationAnswer = 4,
    kKeyFrameRequest = 5,
};

constexpr std::uint32_t kSharing = 1;
constexpr std::uint8_t kCapabilityMessage = 1;

// This and the packed records below are sent as raw bytes, so the order and width of their fields
// are the format itself.
struct [[gnu::packed]] TokenIndication {
    enum Type : std::uint8_t { kHeld = 2, kFree = 3 };

    Type type = kFree;
    std::uint8_t token_type = 1;  // held by the node named
    std::uint8_t user_type = 0;
    std::uint32_t holder = 0;
    std::uint8_t result = 0;
    std::uint32_t extra_length = 0;
};

// A share state as far as both its forms go; the current one ends in a Sender.
struct [[gnu::packed]] ShareState {
    static constexpr std::uint16_t kCurrentForm = 60;

    // Follows the 43 bytes of ShareState in the relayed packet, in place of whatever the node sent
    // there, so the sender's id is the server's own knowledge.
    struct Sender {
        std::uint32_t user_type = 0;
        std::uint32_t node = 0;
    };

    std::uint16_t form;
    std::uint32_t major_state;
    std::uint8_t picture[37];  // sub state, share type, codec, size, bit rate, PPI
};

struct [[gnu::packed]] ShareStateConfirmation {
    std::uint16_t form = 16;
    std::uint32_t result = 0;
    std::uint32_t sender = 0;
    std::uint32_t user_type = 0;
};

struct [[gnu::packed]] KeyFrameMessage {
    std::uint32_t owner = 0;
    std::uint8_t type = 30;
    std::uint8_t flags = 4;  // the size is one byte
    std::uint8_t size = 11;
    std::uint32_t unused[2] = {};
};

// 29 bytes: a head of 5 and two entries of 12. count has to match the array.
struct [[gnu::packed]] Capabilities {
    enum Feature : std::uint32_t { kDctSkip = 1, kDynamicBackground = 2 };

    struct [[gnu::packed]] Entry {
        Feature feature;
        std::uint32_t length;
        std::uint32_t value;
    };

    std::uint8_t type = kCapabilityMessage;
    std::uint32_t count = 2;
    Entry entries[2] = {{kDctSkip, 4, 0}, {kDynamicBackground, 4, 1}};
};

// A holder of 0 gives the indication that the token is free.
Packet TokenPacket(std::uint32_t holder) {
    const TokenIndication indication{.type = holder ? TokenIndication::kHeld : TokenIndication::kFree,
                                     .holder = holder};
    return Encode({.kind = Kind::kToken, .node = holder}, BytesOf(indication));
}

Packet Signal(SignalType type, Bytes first, Bytes second = {}) {
    return Encode({.kind = Kind::kSignal, .code = type}, first, second);
}

Packet Answer(const Decoders& decoders) {
    return Signal(kConsultationAnswer, decoders.Serialize());
}

}  // namespace

// Also frees the token, with node 0. The broadcast goes out even if the node already holds it, so
// a repeated request is answered too.
void MediaServer::GiveToken(std::uint32_t node) {
    CONFERENCE_TRACE(NORMAL, "the token's holder is now " << node);
    // The state belongs to the former holder; kept, it would be replayed to newcomers beside the
    // new holder's token.
    if (node != holder_) share_state_.reset();
    holder_ = node;
    roster_.SendToAll(TokenPacket(holder_));
}

void MediaServer::ReleaseToken(std::uint32_t node) {
    // Ignored from anyone but the holder, so OnLeave can call this for whichever node leaves.
    if (node == holder_) GiveToken(0);
}

void MediaServer::OnSignal(std::uint32_t node, std::uint8_t type, Bytes message) {
    switch (type) {
        case kShareState:
            return OnShareState(node, message);
        case kConsultationRequest:
            return OnConsultation(node, message);
        case kKeyFrameRequest:
            return OnKeyFrameRequest(node);
        default:
            return CONFERENCE_TRACE(WARNING, "node " << node << " sent a signal of type " << type);
    }
}

void MediaServer::OnShareState(std::uint32_t node, Bytes message) {
    auto state = Take<ShareState>(message);
    if (!state || node != holder_) return CONFERENCE_TRACE(WARNING, "dropped a share state of node " << node);

    // Whichever form came in, the packet goes out in the current one, because the Sender is added
    // below.
    state->form = ShareState::kCurrentForm;
    const Packet packet = Signal(kShareState, BytesOf(*state), BytesOf(ShareState::Sender{.node = node}));
    roster_.SendToAll(packet, node);

    // Kept as sent, for BringUpToDate. Any other major state clears it, and is relayed but not
    // confirmed.
    share_state_ = state->major_state == kSharing ? packet : nullptr;
    if (!share_state_) return;
    roster_.SendTo(node, Signal(kShareStateConfirmation, BytesOf(ShareStateConfirmation{.sender = node})));
}

// Everybody gets the answer: it may have narrowed, and each node follows it with the hello that tells the
// newcomer its version.
void MediaServer::OnConsultation(std::uint32_t node, Bytes message) {
    auto decoders = Decoders::Parse(message);
    if (!decoders) return CONFERENCE_TRACE(WARNING, "dropped a consultation of node " << node);
    decoders_[node] = std::move(*decoders);
    // There is a value here, since decoders_ has just received at least this node's entry.
    roster_.SendToAll(Answer(*CommonDecoders()));
}

std::optional<Decoders> MediaServer::CommonDecoders() const {
    if (decoders_.empty()) return std::nullopt;
    // The map is ordered by node id, so the lowest one sets the order of codecs and the fields
    // that Intersect leaves alone. With nodes 2 and 5, these are node 2's.
    Decoders common = decoders_.begin()->second;
    for (const auto& [node, decoders] : decoders_) {
        common.Intersect(decoders);
    }
    common.Restrict(offer_);
    return common;
}

void MediaServer::OnKeyFrameRequest(std::uint32_t node) {
    if (node == holder_) return;
    // The request becomes peer data with the asking node as its source.
    roster_.SendTo(holder_, Encode({.kind = Kind::kPeerData, .code = kPacketPeer, .node = node},
                                   BytesOf(KeyFrameMessage{})));
}

// The holder's RTP and RTCP go to all the others. From another node only RTCP passes, and only to
// the holder; its RTP is dropped.
void MediaServer::OnMedia(std::uint32_t node, std::uint8_t type, Bytes packet) {
    const bool rtp = type == MSP_DATA_VIDEO_RTP || type == MSP_DATA_AUX_RTP;
    const bool rtcp = type == MSP_DATA_VIDEO_RTCP || type == MSP_DATA_AUX_RTCP;
    const Header header{.kind = Kind::kMedia, .code = type, .node = node};
    if (node == holder_ && (rtp || rtcp)) {
        roster_.SendToAll(Encode(header, packet), node);
    } else if (rtcp) {
        roster_.SendTo(holder_, Encode(header, packet));
    }
}

void MediaServer::OnData(std::uint32_t node, Bytes message) {
    // Take gives no value for an empty message, which compares unequal and is dropped as well.
    if (Take<std::uint8_t>(message) != kCapabilityMessage) return;
    roster_.SendTo(node,
                   Encode({.kind = Kind::kPeerData, .code = kPacketMediaServer, .node = kMediaServerNode},
                          BytesOf(Capabilities{})));
}

void MediaServer::BringUpToDate(std::uint32_t node) const {
    // Without a holder there is no share state either, so there is nothing to replay.
    if (holder_ == 0) return;
    // The view is set up with the agreed bit rate, and the answer to the node's own request comes too late.
    if (const auto common = CommonDecoders(); common && share_state_) roster_.SendTo(node, Answer(*common));
    roster_.SendTo(node, TokenPacket(holder_));
    if (share_state_) roster_.SendTo(node, share_state_);
}

void MediaServer::OnLeave(std::uint32_t node) {
    ReleaseToken(node);
    // The answer can widen when a node goes: limits of 2000 and 4000 give 2000, and 4000 once the
    // first has left. It is sent only if it changed, and not at all when no consultation remains.
    const auto before = CommonDecoders();
    decoders_.erase(node);
    if (const auto after = CommonDecoders(); after && after != before) roster_.SendToAll(Answer(*after));
}

}  // namespace conference
