#pragma once

#include "platform/conference/server.h"
#include "platform/conference/server/media_server.h"
#include "platform/conference/server/registry_store.h"
#include "platform/conference/server/roster.h"

namespace conference {

// The conference itself, apart from its sockets: who is in it, and where each frame goes. One thread.
class Hub {
public:
    explicit Hub(CodecOffer codecs);

    // A new connection; returns its node id, which is never given again.
    std::uint32_t Add(Outbox outbox);
    // False when the node broke the protocol and is to be dropped.
    bool Handle(std::uint32_t node, const Frame& frame);
    void Remove(std::uint32_t node);

private:
    bool HandleInSession(std::uint32_t node, const Frame& frame);
    void Greet(std::uint32_t node);
    void JoinSession(std::uint32_t node, std::uint32_t tag);
    void LeaveSession(std::uint32_t node);
    void RouteData(std::uint32_t source, const Frame& frame);

    const std::uint32_t conference_id_;
    std::uint32_t last_node_ = 0;
    Roster roster_;
    MediaServer media_server_;
    RegistryStore registry_;
};

}  // namespace conference
