#pragma once

#include <cstdint>

// What a codec tells its role.
enum SsDecodeMsgType : std::uint32_t {
    DECODE_MSG_TYPE_IDR_REQUEST = 1,            // a key frame is needed
    DECODE_MSG_TYPE_IDR_DECODE = 2,             // a key frame was decoded
    DECODE_MSG_TYPE_IDR_RECIEVE = 3,            // a key frame was received
    DECODE_MSG_TYPE_IDR_DECODE_SCREENSIZE = 4,  // data: the SsSize of the decoded pictures, which changed
};

// Runs on the decode task or on a thread of the media engine, and must not call back into the codec.
// The data is valid during the call only.
using SsCodecMsgCallback = void (*)(std::uint64_t ullUserID, SsDecodeMsgType eMsg, const void* pData);
