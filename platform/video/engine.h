#pragma once

#include "platform/video/types.h"

// The engine traces through platform/util, so these are accepted without effect.
struct QOR_V_EngineParams {
    std::uint32_t log_level = 0;
    std::uint32_t log_size = 0;
    char log_directory[236] = {};
};

// The engine raises the three messages that are commented; the others can be registered and never come.
enum QOR_V_Message : std::uint32_t {
    QOR_V_MSG_CAMERA_CHANGED = 100,
    QOR_V_MSG_UP_RESAMPLE_REQUEST = 300,
    // Before the first picture and each one of a new size. The data is a QOR_V_PictureSize.
    QOR_V_MSG_DECODE_SIZE_CHANGED = 400,
    // An RTCP_ONLY decoder has taken a receiver's request for a key frame. No data.
    QOR_V_MSG_IDR_REQUEST = 401,
    QOR_V_MSG_CLOSE_VIDEO_REQUEST = 402,
    QOR_V_MSG_NET_QUALITY_CHANGED = 403,
    // A key frame has arrived whole. No data.
    QOR_V_MSG_IDR_RECIEVE = 404,
    QOR_V_MSG_DECODE_FREEZE = 407,
    QOR_V_MSG_DECODE_STATUS = 408,
    QOR_V_MSG_RECORDER_OVERFLOW = 600,
    QOR_V_MSG_RECORDER_ERROR_UNKNOWN = 609,
};

// One 32-bit word with the width in its low half.
struct QOR_V_PictureSize {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};
static_assert(sizeof(QOR_V_PictureSize) == 4);

using QOR_V_MsgCallback = void (*)(QOR_V_UserId user, QOR_V_Message message, const void* data);

extern "C" {

// No object can be created before this has been called. Calling it again does no harm.
QOR_V_Result QOR_V_Engine_Init(const QOR_V_EngineParams* params);

// Accepted without effect.
QOR_V_Result QOR_V_Engine_SetNetATEMode(std::uint32_t mode);

// Registers the callback for one message of a decoder channel; null removes it.
QOR_V_Result QOR_V_Engine_SetMsgCallback(QOR_V_UserId user, QOR_V_Message message, QOR_V_Handle decoder,
                                         QOR_V_MsgCallback callback);
}
