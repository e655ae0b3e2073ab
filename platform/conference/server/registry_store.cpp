/*
 * Keeps the keys and edit objects that nodes register, and tells the other nodes of each change. A
 * registration is parsed, tried, confirmed to the asking node with its result and, if it
 * succeeded, announced. object_ids_ finds an object's id by key id and name, while objects_ has
 * its announcement and content by that id, so the two must change together. Announcements and
 * contents are stored as finished packets, which BringUpToDate replays to a joining node. A false
 * result means that the payload could not be parsed.
 */
#include "platform/conference/server/registry_store.h"

#include "platform/conference/transport/log.h"

namespace conference {
namespace {

constexpr std::size_t kMaxKeys = 256;
constexpr std::size_t kMaxObjects = 16384;
// 32 MiB, measured on the encoded packets rather than the bare contents.
constexpr std::size_t kMaxContentBytes = 32 << 20;

constexpr _tag_reg_object kChannelObject{
    .type = MC_REG_OBJECT_CHANNEL, .name = "adaptation_channel", .id = 1, .base_channel_id = kPrivateChannel};

std::size_t SizeOf(const Packet& packet) {
    return packet ? packet->bytes.size() : 0;
}

}  // namespace

// 0 stands for no such key. The session key itself is not in keys_, so it gives 0 too, and no
// object can be registered directly under it.
std::uint16_t RegistryStore::KeyId(std::string_view name) const {
    const auto found = keys_.find(name);
    return found == keys_.end() ? 0 : found->second.id;
}

bool RegistryStore::RegisterKey(std::uint32_t node, Bytes payload) {
    // The attributes are taken from a copy, because the whole payload goes back in the
    // confirmation and into the announcement.
    Bytes rest = payload;
    if (!Take<_tag_reg_key_attr>(rest)) return false;
    const std::string_view name = TextOf(rest);

    const MC_Result result = AddKey(name, payload);
    const auto code = static_cast<std::uint8_t>(result);
    // Looked up after AddKey, so a key that existed already is refused but still comes with its
    // id. A name that was not added has id 0.
    roster_.SendTo(node, Encode({.kind = Kind::kKeyConfirmed, .code = code, .id = KeyId(name)}, payload));
    if (result == MC_OK) roster_.SendToAll(keys_.find(name)->second.announcement, node);
    return true;
}

MC_Result RegistryStore::AddKey(std::string_view name, Bytes payload) {
    if (!name.starts_with(std::string(kSessionKeyName) + '/') || name.find('\0') != name.npos) {
        return MC_ERR_INVALID_ARGUMENT;
    }
    if (keys_.contains(name)) return MC_ERR_KEY_EXISTS;
    if (keys_.size() == kMaxKeys) return MC_ERR_REGISTRY_FULL;

    // Keys are not removed, so their count gives the next free id: kSessionKeyId + 1 for the
    // first, + 2 for the second.
    const auto id = static_cast<std::uint16_t>(kSessionKeyId + 1 + keys_.size());
    keys_.emplace(name, Key{id, Encode({.kind = Kind::kKeyAnnounced, .id = id}, payload)});
    return MC_OK;
}

bool RegistryStore::RegisterObject(std::uint32_t node, Bytes payload) {
    auto object = TakeObject(payload);
    if (!object) return false;
    const std::uint16_t key_id = KeyId(TextOf(payload));

    const MC_Result result = AddObject(key_id, *object);
    const auto code = static_cast<std::uint8_t>(result);
    roster_.SendTo(node,
                   Encode({.kind = Kind::kObjectConfirmed, .code = code, .id = key_id}, BytesOf(*object)));
    // Unlike a key, an object is announced to the asking node as well, after its confirmation.
    if (result == MC_OK) roster_.SendToAll(objects_.at(object->id).announcement);
    return true;
}

// Fills in the object's id.
MC_Result RegistryStore::AddObject(std::uint16_t key_id, _tag_reg_object& object) {
    // Whatever id the node sent is discarded. A refusal carries 0, except that an existing object
    // is reported with its real id.
    object.id = 0;
    if (key_id == 0) return MC_ERR_NO_KEY;
    if (object.type != MC_REG_OBJECT_EDIT) return MC_ERR_INVALID_ARGUMENT;
    if (const auto known = object_ids_.find({key_id, object.name}); known != object_ids_.end()) {
        object.id = known->second;
        return MC_ERR_OBJECT_EXISTS;
    }
    if (objects_.size() == kMaxObjects) return MC_ERR_REGISTRY_FULL;

    // Counts up even after deletions, so a late edit of a deleted object cannot hit a newer one.
    object.id = ++last_object_id_;
    object_ids_[{key_id, object.name}] = object.id;
    objects_[object.id].announcement =
        Encode({.kind = Kind::kObjectAnnounced, .id = key_id}, BytesOf(object));
    return MC_OK;
}

bool RegistryStore::DeleteObject(std::uint32_t node, Bytes payload) {
    const auto object = TakeObject(payload);
    if (!object) return false;
    // An unknown key gives id 0, under which AddObject stores nothing, so such a request also ends
    // as already deleted.
    const auto entry = object_ids_.extract({KeyId(TextOf(payload)), object->name});
    if (!entry) return true;  // another node was first

    // The deleted content must leave the total, or the space would stay taken for good. An object
    // never edited counts 0.
    content_bytes_ -= SizeOf(objects_.extract(entry.mapped()).mapped().content);
    CONFERENCE_TRACE(DETAIL, "node " << node << " deleted object " << entry.mapped());
    // Also to the deleting node: an announcement that crossed its request has put the object back there.
    roster_.SendToAll(Encode({.kind = Kind::kObjectDeleted, .id = entry.mapped()}));
    return true;
}

void RegistryStore::Edit(std::uint32_t node, std::uint32_t object_id, Bytes content) {
    const auto found = objects_.find(object_id);
    if (found == objects_.end()) return;  // deleted in the meantime

    Packet packet = Encode({.kind = Kind::kEdit, .node = node, .id = object_id}, content);
    // The content being replaced is taken off first: at a total of 30 MiB, 6 MiB in place of 5
    // make 31 and fit. A refused edit is not relayed, and the old content stays.
    const std::size_t total = content_bytes_ - SizeOf(found->second.content) + SizeOf(packet);
    if (total > kMaxContentBytes) return CONFERENCE_TRACE(WARNING, "the registry is full; dropped an edit");

    roster_.SendToAll(packet, node);
    // Moved only after the broadcast, which still needs the packet.
    found->second.content = std::move(packet);
    content_bytes_ = total;
}

void RegistryStore::AnnounceChannel(std::uint32_t node) const {
    roster_.SendTo(node,
                   Encode({.kind = Kind::kObjectAnnounced, .id = kSessionKeyId}, BytesOf(kChannelObject)));
}

void RegistryStore::BringUpToDate(std::uint32_t node) const {
    // Keys go first, since an object's announcement refers to its key by id; each content follows
    // its own object for the same reason.
    for (const auto& [name, key] : keys_) {
        roster_.SendTo(node, key.announcement);
    }
    for (const auto& [id, object] : objects_) {
        roster_.SendTo(node, object.announcement);
        if (object.content) roster_.SendTo(node, object.content);
    }
}

}  // namespace conference
