/*
 * Passes a session's requests on to the conference handle taken in the constructor, and answers
 * MC_ERR_DISCONNECTED when there is none. Joining and leaving hand over the session itself. The
 * two send calls share one helper, which differs only in the frame kind and puts the caller's type
 * in the header's code.
 */
#include "platform/conference/session.h"

#include "platform/conference/client/client.h"

using conference::Kind;

namespace {

int Send(MC_Conference_Handle handle, Kind kind, std::uint8_t type, const std::uint8_t* data,
         std::uint16_t length) {
    // Tested before the bytes, so without a conference even an empty buffer answers
    // MC_ERR_DISCONNECTED.
    if (!handle) return MC_ERR_DISCONNECTED;
    if (!data || length == 0) return MC_ERR_INVALID_ARGUMENT;
    return handle->Request({.kind = kind, .code = type}, {data, length});
}

}  // namespace

MC_Session::MC_Session(MC_Conference* conference)
    : handle_(conference ? conference->get_handle() : nullptr),
      key_(conference ? conference->create_key(conference::kSessionKeyName, conference::kSessionKeyId)
                      : nullptr) {}

MC_Session::~MC_Session() = default;

// The id is stored before the handle is tested, so it changes even when the join fails.
int MC_Session::join_request(std::uint8_t session_id, std::uint8_t /*session_type*/, std::uint8_t /*flag*/,
                             std::uint8_t /*info_length*/, const std::uint8_t* /*info*/,
                             bool /*create_only*/) {
    m_sess_id = session_id;  // the confirmation may be handled before this call returns
    return handle_ ? handle_->Join(*this, session_id) : MC_ERR_DISCONNECTED;
}

int MC_Session::leave_request() {
    return handle_ ? handle_->Leave(*this) : MC_ERR_DISCONNECTED;
}

int MC_Session::send_rtp_data_req(_MSP_Data_Type type, const std::uint8_t* data, std::uint16_t length) {
    return Send(handle_, Kind::kMedia, type, data, length);
}

int MC_Session::send_message_to_msp_req(std::uint8_t type, const std::uint8_t* data, std::uint16_t length) {
    return Send(handle_, Kind::kSignal, type, data, length);
}
