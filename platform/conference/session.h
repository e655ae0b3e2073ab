#pragma once

#include <cstdint>

#include "platform/conference/conference.h"
#include "platform/conference/messages.h"
#include "platform/util/object.h"
#include "platform/util/timer.h"

// The base of a component's session in a conference.
//
// Requests may be made from any thread, inside a callback too. They copy their bytes, never wait for the
// network or for a callback, and answer an MC_Result: MC_OK means queued for the server.
//
// Callbacks come one at a time on the conference thread, with no lock of this layer held; their bytes are
// valid during the call. The conference holds a reference to the session from join_request to
// leave_request, and another for the length of each callback. So one callback may still begin or be
// running when leave_request returns, and the last release may happen on the conference thread.
class MC_Session : public MC_Timer {
public:
    // With a null conference every request answers MC_ERR_DISCONNECTED.
    explicit MC_Session(MC_Conference* conference);

    // Answered by the channel object's announcement, on_session_join_cfm and on_rtp_ready_ind, in that
    // order. A conference has one session, so all but the id is accepted without effect.
    int join_request(std::uint8_t session_id, std::uint8_t session_type, std::uint8_t flag,
                     std::uint8_t info_length, const std::uint8_t* info, bool create_only);
    // Gives the token up, too. Nothing confirms it.
    int leave_request();

    int send_rtp_data_req(_MSP_Data_Type type, const std::uint8_t* data, std::uint16_t length);
    int send_message_to_msp_req(std::uint8_t type, const std::uint8_t* data, std::uint16_t length);

    // Null without a conference.
    MC_Conference_Handle get_conference_handle() const { return handle_; }
    // The key under which the session's own keys and its channel object lie; null without a conference.
    MC_Reg_Key* get_session_key() const { return key_.get(); }

    virtual void on_session_create_cfm(int /*result*/) {}
    virtual void on_session_join_cfm(int /*result*/) {}
    virtual void on_session_terminate_ind(int /*reason*/) {}
    virtual void on_session_terminate_notify() {}
    virtual void on_session_msg(std::uint32_t /*message_id*/, const MC_Message* /*message*/) {}
    virtual void on_msp_message_ind(std::uint8_t /*type*/, const std::uint8_t* /*data*/,
                                    std::uint16_t /*length*/) {}
    virtual void on_msp_data_ind(std::uint8_t /*type*/, const std::uint8_t* /*data*/,
                                 std::uint16_t /*length*/) {}
    virtual void on_rtp_ready_ind() {}
    virtual void on_rtp_quality_ind(std::uint32_t /*node_id*/, std::uint32_t /*bit_rate*/,
                                    std::uint32_t /*loss*/, std::uint32_t /*delay*/,
                                    std::uint32_t /*jitter*/) {}

protected:
    ~MC_Session() override;

    // As given to join_request; it is also the id of the session's own channel.
    std::atomic<std::uint8_t> m_sess_id = 0;

private:
    const MC_Conference_Handle handle_;
    const MC_Ref<MC_Reg_Key> key_;
};
