#pragma once

#include <cstdint>

// The codes and records that the conference's client side and its server share.

// What a request answers, and what a confirmation or a termination carries.
enum MC_Result : std::int32_t {
    MC_OK = 0,
    MC_ERR_INVALID_ARGUMENT = 1,
    MC_ERR_INVALID_STATE = 2,  // for instance: no session is joined
    MC_ERR_DISCONNECTED = 3,   // the server is missing or has gone
    MC_ERR_CONGESTED = 4,      // the server is not taking what was sent earlier
    MC_ERR_NO_CHANNEL = 5,     // not a channel, or not joined
    MC_ERR_KEY_EXISTS = 18,    // the confirmation carries the id of the key that was there
    MC_ERR_NO_KEY = 19,
    MC_ERR_OBJECT_EXISTS = 20,  // the confirmation carries the id of the object that was there
    MC_ERR_REGISTRY_FULL = 21,
};

// As a destination: every other node.
inline constexpr std::uint32_t MC_NODE_ALL = 0;

enum _MSP_Data_Type : std::uint8_t {
    MSP_DATA_VIDEO_RTP = 3,
    MSP_DATA_VIDEO_RTCP = 4,
    MSP_DATA_AUX_RTP = 5,
    MSP_DATA_AUX_RTCP = 6,
};

struct _tag_vezo_user_record {
    std::uint32_t node_id = 0;
    std::uint32_t user_id = 0;

    bool operator==(const _tag_vezo_user_record&) const = default;
};

// Kept and passed on, not interpreted.
struct _tag_reg_key_attr {
    std::uint32_t type = 0;
    std::uint32_t scope = 0;
    std::uint32_t access = 0;
};

enum MC_Reg_Object_Type : std::uint32_t { MC_REG_OBJECT_EDIT = 7, MC_REG_OBJECT_CHANNEL = 10 };

struct _tag_reg_object {
    std::uint32_t type = 0;  // MC_Reg_Object_Type
    char name[32] = {};      // zero-terminated in every record that this layer hands out
    std::uint32_t id = 0;
    std::uint8_t data_priority = 0;
    std::uint8_t base_channel_id = 0;  // of a channel object
    std::uint16_t reserved = 0;
};
