#pragma once

#include <functional>
#include <map>

#include "platform/conference/transport/frame.h"

namespace conference {

// Queues a packet for one node. It does not call back into the server.
using Outbox = std::function<void(const Packet&)>;

// The connected nodes, and the ways of addressing them.
struct Roster {
    enum class Stage { kConnected, kInConference, kInSession };

    struct Node {
        Outbox outbox;
        Stage stage = Stage::kConnected;
    };

    // Nothing goes to a node that is not in the session.
    void SendTo(std::uint32_t id, const Packet& packet) const {
        const auto found = nodes.find(id);
        if (found != nodes.end() && found->second.stage == Stage::kInSession) found->second.outbox(packet);
    }

    void SendToAll(const Packet& packet, std::uint32_t except = 0, Stage from = Stage::kInSession) const {
        for (const auto& [id, node] : nodes) {
            if (id != except && node.stage >= from) node.outbox(packet);
        }
    }

    std::map<std::uint32_t, Node> nodes;
};

}  // namespace conference
