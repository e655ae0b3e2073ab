#pragma once

#include <string>
#include <utility>

#include "platform/conference/server/roster.h"

namespace conference {

// The session's registry: its keys, their edit objects and each object's latest content, all bounded.
// An entry outlives the node that made it. The operations that take a frame's payload answer false when
// it is malformed.
class RegistryStore {
public:
    explicit RegistryStore(const Roster& roster) : roster_(roster) {}

    bool RegisterKey(std::uint32_t node, Bytes payload);
    bool RegisterObject(std::uint32_t node, Bytes payload);
    bool DeleteObject(std::uint32_t node, Bytes payload);
    void Edit(std::uint32_t node, std::uint32_t object_id, Bytes content);

    void AnnounceChannel(std::uint32_t node) const;
    // Objects in the order of their making, which is the order that marks are drawn in.
    void BringUpToDate(std::uint32_t node) const;

private:
    struct Key {
        std::uint16_t id;
        Packet announcement;
    };

    struct Object {
        Packet announcement;
        Packet content;  // null until the first edit
    };

    MC_Result AddKey(std::string_view name, Bytes payload);
    MC_Result AddObject(std::uint16_t key_id, _tag_reg_object& object);
    // 0 for an unknown key.
    std::uint16_t KeyId(std::string_view name) const;

    const Roster& roster_;
    std::map<std::string, Key, std::less<>> keys_;
    std::map<std::uint32_t, Object> objects_;
    std::map<std::pair<std::uint16_t, std::string>, std::uint32_t> object_ids_;  // by key id and name
    std::uint32_t last_object_id_ = 1;                                           // the channel object's
    std::size_t content_bytes_ = 0;
};

}  // namespace conference
