#pragma once

#include "platform/conference/server/consultation.h"
#include "platform/conference/server/roster.h"

namespace conference {

// The packet types of session data.
inline constexpr std::uint8_t kPacketPeer = 1;
inline constexpr std::uint8_t kPacketMediaServer = 4;

// The share: who holds the token, what that node has announced, what everybody can decode, and the relay
// of its media. What a node has no right to send, or a message that does not parse, is dropped.
class MediaServer {
public:
    MediaServer(const Roster& roster, CodecOffer offer) : roster_(roster), offer_(offer) {}

    void GiveToken(std::uint32_t node);
    void ReleaseToken(std::uint32_t node);

    void OnSignal(std::uint32_t node, std::uint8_t type, Bytes message);
    void OnMedia(std::uint32_t node, std::uint8_t type, Bytes packet);
    // Session data addressed to the media server.
    void OnData(std::uint32_t node, Bytes message);

    void BringUpToDate(std::uint32_t node) const;
    void OnLeave(std::uint32_t node);

private:
    void OnShareState(std::uint32_t node, Bytes message);
    void OnConsultation(std::uint32_t node, Bytes message);
    void OnKeyFrameRequest(std::uint32_t node);
    std::optional<Decoders> CommonDecoders() const;

    const Roster& roster_;
    const CodecOffer offer_;
    std::uint32_t holder_ = 0;
    Packet share_state_;  // the holder's, while it shares
    std::map<std::uint32_t, Decoders> decoders_;
};

}  // namespace conference
