#include "platform/conference/client/delivery.h"

namespace conference {
namespace {

bool Pass(MC_Session& session, MC_Message_Id id, const MC_Message& message) {
    session.on_session_msg(id, &message);
    return true;
}

bool PassKey(MC_Session& session, MC_Message_Id id, Frame frame) {
    const auto attributes = Take<_tag_reg_key_attr>(frame.payload);
    return attributes && Pass(session, id,
                              MC_Msg_Reg_Key{.result = frame.code,
                                             .key_name = std::string(TextOf(frame.payload)),
                                             .key_id = static_cast<std::uint16_t>(frame.id),
                                             .attributes = *attributes});
}

bool PassObject(MC_Session& session, MC_Message_Id id, Frame frame) {
    const auto object = TakeObject(frame.payload);
    return object && Pass(session, id,
                          MC_Msg_Reg_Objects{.key_id = static_cast<std::uint16_t>(frame.id),
                                             .objects = {{.object = *object, .result = frame.code}}});
}

}  // namespace

bool Deliver(const Frame& frame, MC_Session& session) {
    const auto short_length =
        static_cast<std::uint16_t>(frame.length);  // MaxPayload bounds those that use it
    switch (frame.kind) {
        case Kind::kJoinConfirmed:
            session.on_session_join_cfm(MC_OK);
            return true;
        case Kind::kRtpReady:
            session.on_rtp_ready_ind();
            return true;
        case Kind::kSignal:
            session.on_msp_message_ind(frame.code, frame.payload.data(), short_length);
            return true;
        case Kind::kMedia:
            session.on_msp_data_ind(frame.code, frame.payload.data(), short_length);
            return true;
        case Kind::kPeerData:
        case Kind::kChannelData:
            return Pass(session, MC_MSG_USER_DATA_IND,
                        MC_Msg_User_Data{.src_node_id = frame.node,
                                         .key = frame.key,
                                         .packet_type = frame.code,
                                         .data = frame.payload});
        case Kind::kKeyConfirmed:
            return PassKey(session, MC_MSG_REG_REGISTER_KEY_CFM, frame);
        case Kind::kKeyAnnounced:
            return PassKey(session, MC_MSG_REG_REGISTER_KEY_IND, frame);
        case Kind::kObjectConfirmed:
            return PassObject(session, MC_MSG_REG_REGISTER_OBJ_CFM, frame);
        case Kind::kObjectAnnounced:
            return PassObject(session, MC_MSG_REG_REGISTER_OBJ_IND, frame);
        case Kind::kObjectDeleted:
            return Pass(session, MC_MSG_REG_DELETE_OBJ_IND, MC_Msg_Reg_Delete_Object{.object_id = frame.id});
        case Kind::kEdit:
            return Pass(session, MC_MSG_EDIT_UPDATE_IND,
                        MC_Msg_Edit_Update{.object_id = frame.id, .data = frame.payload});
        default:
            return false;
    }
}

}  // namespace conference
