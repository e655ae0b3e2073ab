#include "platform/conference/requests.h"

#include "platform/conference/client/client.h"

using conference::BytesOf;
using conference::BytesOfText;
using conference::Kind;

namespace {

int RequestForObject(MC_Conference_Handle handle, Kind kind, const char* key_name, _tag_reg_object object) {
    if (!handle) return MC_ERR_DISCONNECTED;
    if (!key_name) return MC_ERR_INVALID_ARGUMENT;
    object.name[sizeof object.name - 1] = '\0';
    return handle->Request({.kind = kind}, BytesOf(object), BytesOfText(key_name));
}

}  // namespace

int imcc_channel_join_request(MC_Conference_Handle conference, std::uint8_t channel_id) {
    return conference ? conference->JoinChannel(channel_id) : MC_ERR_DISCONNECTED;
}

int imcc_channel_leave_request(MC_Conference_Handle conference, std::uint8_t channel_id) {
    return conference ? conference->LeaveChannel(channel_id) : MC_ERR_DISCONNECTED;
}

int imcc_send_data_request_ex(MC_Conference_Handle conference, std::uint32_t dest_node_id,
                              std::uint8_t channel_id, std::uint32_t /*priority*/,
                              std::uint32_t /*reserved1*/, bool /*reliable*/, bool key,
                              std::uint8_t packet_type, std::uint32_t /*reserved2*/,
                              std::uint32_t /*reserved3*/, std::uint32_t /*reserved4*/,
                              const std::uint8_t* data, std::uint32_t length, std::uint32_t /*data_id*/) {
    if (!conference) return MC_ERR_DISCONNECTED;
    if (!data || length == 0) return MC_ERR_INVALID_ARGUMENT;
    return conference->SendData(channel_id, {.code = packet_type, .key = key, .node = dest_node_id},
                                {data, length});
}

int imcc_registry_register_key_request(MC_Conference_Handle conference, const char* key_name,
                                       const _tag_reg_key_attr& attributes) {
    if (!conference) return MC_ERR_DISCONNECTED;
    if (!key_name) return MC_ERR_INVALID_ARGUMENT;
    return conference->Request({.kind = Kind::kRegisterKey}, BytesOf(attributes), BytesOfText(key_name));
}

int imcc_registry_register_obj_request(MC_Conference_Handle conference, const char* key_name,
                                       std::uint16_t /*key_id*/, std::uint32_t count,
                                       const _tag_reg_object* const* objects) {
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!objects || !objects[i]) return MC_ERR_INVALID_ARGUMENT;
        if (const int result = RequestForObject(conference, Kind::kRegisterObject, key_name, *objects[i])) {
            return result;
        }
    }
    return MC_OK;
}

int imcc_registry_delete_obj_request(MC_Conference_Handle conference, const char* key_name,
                                     std::uint16_t /*key_id*/, const char* object_name,
                                     std::uint32_t /*object_id*/) {
    if (!object_name) return MC_ERR_INVALID_ARGUMENT;
    _tag_reg_object object;
    std::string_view(object_name).copy(object.name, sizeof object.name);
    return RequestForObject(conference, Kind::kDeleteObject, key_name, object);
}

int imcc_edit_update_request(MC_Conference_Handle conference, std::uint32_t /*priority*/,
                             std::uint32_t /*reserved*/, std::uint32_t object_id, std::uint32_t /*begin*/,
                             std::uint32_t /*end*/, const std::uint8_t* data, std::uint32_t length) {
    if (!conference) return MC_ERR_DISCONNECTED;
    if (!data || length == 0 || object_id == 0) return MC_ERR_INVALID_ARGUMENT;
    return conference->Request({.kind = Kind::kEdit, .id = object_id}, {data, length});
}
