#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/conference/types.h"

// What MC_Session::on_session_msg is given: the id says which record below the message is. A message and
// its bytes are valid during the call only.
//
// The layer does not apply registry messages to the local registry; the session does.

enum MC_Message_Id : std::uint32_t {
    MC_MSG_CHANNEL_JOIN_CFM = 7,       // MC_Msg_Channel_Join
    MC_MSG_USER_DATA_IND = 8,          // MC_Msg_User_Data
    MC_MSG_REG_REGISTER_KEY_CFM = 20,  // MC_Msg_Reg_Key
    MC_MSG_REG_REGISTER_KEY_IND = 21,  // MC_Msg_Reg_Key
    MC_MSG_REG_RETRIEVE_KEY_CFM = 22,  // MC_Msg_Reg_Key
    MC_MSG_REG_DELETE_KEY_IND = 23,    // MC_Msg_Reg_Key
    MC_MSG_REG_REGISTER_OBJ_CFM = 24,  // MC_Msg_Reg_Objects
    MC_MSG_REG_REGISTER_OBJ_IND = 25,  // MC_Msg_Reg_Objects; also at the registering node, after its 24
    MC_MSG_REG_RETRIEVE_OBJ_CFM = 26,  // MC_Msg_Reg_Objects
    MC_MSG_REG_DELETE_OBJ_IND = 27,    // MC_Msg_Reg_Delete_Object; also at the deleting node
    MC_MSG_EDIT_UPDATE_IND = 44,       // MC_Msg_Edit_Update; not at the updating node
};

struct MC_Message {};

struct MC_Msg_Channel_Join : MC_Message {
    std::int32_t result = MC_OK;
    std::uint8_t channel_id = 0;
};

struct MC_Msg_User_Data : MC_Message {
    std::uint32_t src_node_id = 0;  // stamped by the server
    std::uint8_t key = 0;
    std::uint8_t packet_type = 0;
    std::span<const std::uint8_t> data;
};

struct MC_Msg_Reg_Key : MC_Message {
    std::int32_t result = MC_OK;
    std::string key_name;
    std::uint16_t key_id = 0;
    _tag_reg_key_attr attributes;
};

struct MC_Msg_Reg_Objects : MC_Message {
    struct Entry {
        _tag_reg_object object;
        std::int32_t result = MC_OK;
    };

    std::uint16_t key_id = 0;
    std::vector<Entry> objects;
};

struct MC_Msg_Reg_Delete_Object : MC_Message {
    std::uint32_t object_id = 0;
};

struct MC_Msg_Edit_Update : MC_Message {
    std::uint32_t object_id = 0;
    std::span<const std::uint8_t> data;
};
