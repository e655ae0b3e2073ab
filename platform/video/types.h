#pragma once

#include <cstdint>

// What the calls of the video media engine have in common.
//
// Threads. Any call may come from any thread. The engine works on the caller's thread where it can: a
// picture is encoded inside QOR_V_Capture_InputData and decoded inside QOR_V_Decoder_InputPacket, and the
// callbacks that result run there. Whatever falls due with time comes from a thread of the channel's own.
// The callbacks of one channel never overlap, and none runs after the channel's stop, its deletion or the
// callback's removal has returned. A callback must therefore not stop, delete or configure its own channel.
//
// Starting what runs and stopping what is stopped succeed. Deleting an object stops it.
// Bit rates are in kbit/s and times in milliseconds.

using QOR_V_Result = std::int32_t;
inline constexpr QOR_V_Result QOR_V_OK = 0;
inline constexpr QOR_V_Result QOR_V_ERR_PARAM = 1;   // a null pointer, a value out of range, a bad packet
inline constexpr QOR_V_Result QOR_V_ERR_HANDLE = 2;  // no living object of the right kind
inline constexpr QOR_V_Result QOR_V_ERR_STATE = 3;   // not initialised, configured or started
inline constexpr QOR_V_Result QOR_V_ERR_CODEC = 4;
inline constexpr QOR_V_Result QOR_V_ERR_DEVICE = 5;    // the camera, the display or the window
inline constexpr QOR_V_Result QOR_V_ERR_RESOURCE = 6;  // no memory or no thread

// Names a capture, a channel or a render. Null names nothing, and a deleted handle never comes back.
using QOR_V_Handle = void*;

// Given with a callback, and handed back unchanged as its first argument.
using QOR_V_UserId = std::uint64_t;

enum QOR_V_ChannelMode : std::uint32_t {
    QOR_V_CHANNEL_LOCAL = 0,  // only stands as the stream of a render
    QOR_V_CHANNEL_NETWORK = 1,
};

// A sender is an RTP_RTCP encoder connected to an RTCP_ONLY decoder, which takes the receivers' feedback.
// A receiver is an RTP_RTCP decoder to which an RTCP_ONLY encoder is connected, which sends that feedback.
enum QOR_V_ChannelType : std::uint32_t {
    QOR_V_CHANNEL_RTP_RTCP = 0,
    QOR_V_CHANNEL_RTCP_ONLY = 2,
};

enum QOR_V_ImageFormat : std::uint32_t {
    QOR_V_IMAGE_BGRX = 200,  // the bytes blue, green, red and one unused
};

// A picture of packed top-down rows. It is only borrowed for the call that it is passed to.
struct QOR_V_Image {
    QOR_V_ImageFormat format = QOR_V_IMAGE_BGRX;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const std::uint8_t* pixels = nullptr;
    std::uint32_t size = 0;  // at least width x height x 4 bytes
};

// Accepted without effect.
struct QOR_V_ChrParams {
    std::uint32_t level = 0;
    std::uint32_t period = 0;
    std::uint32_t flags = 0;
};
