#pragma once

#include <cstdint>

// The codes that tell messages apart, and the attributes with which they are sent.

// Travels beside a message to or from the media server.
enum SsMspMsgType : std::uint8_t {
    SS_MSG_TYPE_STATE_IND = 1,
    SS_MSG_TYPE_STATE_CFM = 2,
    SS_MSG_TYPE_CONSULT_DECODERS_REQ = 3,
    SS_MSG_TYPE_CONSULT_DECODERS_CFM = 4,
    SS_MSG_TYPE_KEYFRAME_REQ = 5,
};

// Travels beside a media packet. The first two are accepted but never sent.
enum SsMspDataType : std::uint8_t {
    SS_MSP_DATA_RTP_ALT = 3,
    SS_MSP_DATA_RTCP_ALT = 4,
    SS_MSP_DATA_RTP = 5,
    SS_MSP_DATA_RTCP = 6,
};

constexpr bool SsIsRtp(std::uint32_t dwType) {
    return dwType == SS_MSP_DATA_RTP || dwType == SS_MSP_DATA_RTP_ALT;
}
constexpr bool SsIsRtcp(std::uint32_t dwType) {
    return dwType == SS_MSP_DATA_RTCP || dwType == SS_MSP_DATA_RTCP_ALT;
}

// Travels beside session data.
enum SsPacketType : std::uint8_t {
    SS_PACKET_PRIVATE = 0,  // a frame on the private channel
    SS_PACKET_PEER = 1,
    SS_PACKET_TOP_MS = 4,  // to or from the top media server
};

// The byte at offset 4 of a peer message or a private-channel frame.
enum SsSessionDataType : std::uint8_t {
    SS_PDU_NONE = 0,
    SS_PDU_COMBO = 1,
    SS_PDU_RECT = 10,  // only inside a combo
    SS_PDU_CURSOR_MOVE = 11,
    SS_PDU_KEY_EVENT = 15,
    SS_PDU_MOUSE_EVENT = 16,
    SS_PDU_COMMAND = 22,
    SS_PDU_HELLO = 25,
    SS_PDU_KEY_FRAME = 30,
    SS_PDU_CURSOR_BITMAP = 36,
    SS_PDU_CTRL_CAP = 37,
    SS_PDU_USER_DEFINE = 100,
};

// The first byte of a message to or from the top media server.
enum SsTopMsMsgType : std::uint8_t { SS_TOP_MS_NONE = 0, SS_TOP_MS_FUTURE_CAP = 1 };

enum SsPriority : std::uint32_t {
    SS_PRIORITY_TOP_MS = 0,
    SS_PRIORITY_CONTROL = 2,
    SS_PRIORITY_REALTIME = 3,  // what the next message supersedes or repeats
    SS_PRIORITY_BULK = 4,
};
