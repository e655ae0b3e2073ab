#pragma once

#include <cstdint>

#include "platform/conference/conference.h"

// The requests of a joined session, under the same rules as those of MC_Session: any thread, no waiting,
// an MC_Result. What answers them is in messages.h. A null handle gives MC_ERR_DISCONNECTED.

int imcc_channel_join_request(MC_Conference_Handle conference, std::uint8_t channel_id);
int imcc_channel_leave_request(MC_Conference_Handle conference, std::uint8_t channel_id);

// To one node, to the top media server, or to MC_NODE_ALL of those on the channel: the session's own
// (its id), or one that was joined. Everything travels in order on one stream, so priority, reliability
// and data id have no effect, and neither have the reserved arguments.
int imcc_send_data_request_ex(MC_Conference_Handle conference, std::uint32_t dest_node_id,
                              std::uint8_t channel_id, std::uint32_t priority, std::uint32_t reserved1,
                              bool reliable, bool key, std::uint8_t packet_type, std::uint32_t reserved2,
                              std::uint32_t reserved3, std::uint32_t reserved4, const std::uint8_t* data,
                              std::uint32_t length, std::uint32_t data_id);

int imcc_registry_register_key_request(MC_Conference_Handle conference, const char* key_name,
                                       const _tag_reg_key_attr& attributes);

// These two go by name, so the ids may still be 0.
int imcc_registry_register_obj_request(MC_Conference_Handle conference, const char* key_name,
                                       std::uint16_t key_id, std::uint32_t count,
                                       const _tag_reg_object* const* objects);
int imcc_registry_delete_obj_request(MC_Conference_Handle conference, const char* key_name,
                                     std::uint16_t key_id, const char* object_name, std::uint32_t object_id);

// Replaces the whole content of a confirmed edit object; priority, begin and end have no effect.
int imcc_edit_update_request(MC_Conference_Handle conference, std::uint32_t priority, std::uint32_t reserved,
                             std::uint32_t object_id, std::uint32_t begin, std::uint32_t end,
                             const std::uint8_t* data, std::uint32_t length);
