#pragma once

#include "platform/video/types.h"

// A decoder channel turns RTP into pictures, or only takes the RTCP feedback for the encoder channel that is
// connected to it. After a loss, a decoding error or a start in mid-stream it delivers nothing until a key
// frame has come. It follows a new SSRC.

enum QOR_V_DecoderCodec : std::uint32_t {
    QOR_V_DECODER_H264 = 2000,
    QOR_V_DECODER_H265_SCC = 2030,
};

// How one payload type is decoded; set once for each that may arrive.
struct QOR_V_DecoderParams {
    QOR_V_DecoderCodec codec = QOR_V_DECODER_H264;
    std::uint32_t payload_type = 0;  // at most 127
    // A stream with more pixels than this, rounded up to whole coding blocks, is refused unallocated.
    std::uint32_t max_width = 0;
    std::uint32_t max_height = 0;

    // Accepted without effect.
    std::uint32_t quality_level = 0;
    std::uint32_t max_bit_rate = 0;
    std::uint32_t min_tmmbr = 0;
    std::uint32_t max_tmmbr = 0;
    std::uint32_t anti_loss_type = 0;
};

// How long a missing packet is waited for: the engine's own 60 ms, kept within these bounds. Packets that
// arrive in order never wait.
struct QOR_V_JitterBufferParams {
    std::uint32_t min_delay = 0;
    std::uint32_t max_delay = 0;
};

enum QOR_V_StreamType : std::uint32_t {
    QOR_V_STREAM_NONE = 0,
    QOR_V_STREAM_H264 = 1,
    QOR_V_STREAM_H265 = 2,
};

struct QOR_V_RecvStatistics {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float frame_rate = 0;        // over the last second
    std::uint32_t bit_rate = 0;  // over the last second
    float fPktLoss = 0;          // per cent, between the last two reports
    std::uint32_t uiRTT = 0;
    std::uint32_t uiJitter = 0;
    QOR_V_StreamType type = QOR_V_STREAM_NONE;
};

// Each is the worst that a present receiver has last reported.
struct QOR_V_SendStatistics {
    float fPktLoss = 0;  // per cent
    std::uint32_t uiJitter = 0;
    std::uint32_t uiRTT = 0;
};

// Gives `size` bytes for the next picture, or null to drop it.
using QOR_V_BufPtrCallback = std::uint8_t* (*)(QOR_V_UserId user, std::uint32_t size);

enum QOR_V_HookPoint : std::uint32_t {
    QOR_V_HOOK_DECODED_PICTURE = 8,
};

// The picture lies in the memory that the buffer callback has just given. Pictures are numbered from 0.
using QOR_V_HookCallback = void (*)(QOR_V_UserId user, std::uint32_t picture_id, const QOR_V_Image* picture);

// ---- Settings that are accepted without effect

enum QOR_V_DecoderAttribute : std::uint32_t {
    QOR_V_DECODER_RTPHEADEXT_HARQ_ID = 101,  // a std::uint32_t
};

struct QOR_V_PostProcessParams {
    std::uint32_t dering = 0;
};

struct QOR_V_StgParams {
    std::uint32_t mode = 0;
    std::uint32_t value = 0;
};

extern "C" {

QOR_V_Result QOR_V_Decoder_Create(QOR_V_Handle* decoder, QOR_V_ChannelMode mode, QOR_V_ChannelType type);
QOR_V_Result QOR_V_Decoder_Delete(QOR_V_Handle decoder);

QOR_V_Result QOR_V_Decoder_Start(QOR_V_Handle decoder);
QOR_V_Result QOR_V_Decoder_Stop(QOR_V_Handle decoder);

// One RTP packet or one compound RTCP packet. Fails on a stopped channel, for a packet that is malformed and
// for a payload type without parameters.
QOR_V_Result QOR_V_Decoder_InputPacket(QOR_V_Handle decoder, const std::uint8_t* packet, std::uint32_t length,
                                       bool is_rtcp);

// Null removes the hook. Both channel types take it.
QOR_V_Result QOR_V_DFX_SetHookCallback(QOR_V_Handle decoder, QOR_V_UserId user, QOR_V_HookPoint point,
                                       QOR_V_HookCallback callback);

// ---- RTP_RTCP channels only

QOR_V_Result QOR_V_Decoder_SetParams(QOR_V_Handle decoder, const QOR_V_DecoderParams* params);
QOR_V_Result QOR_V_Decoder_SetJBParam(QOR_V_Handle decoder, const QOR_V_JitterBufferParams* params);
QOR_V_Result QOR_V_Decoder_SetBufPtrCallback(QOR_V_Handle decoder, QOR_V_UserId user,
                                             QOR_V_BufPtrCallback callback);

// Whether the channel asks the sender for the key frames that it needs.
QOR_V_Result QOR_V_Decoder_SetFirParams(QOR_V_Handle decoder, bool enabled);

// A channel has the one stream 0.
QOR_V_Result QOR_V_Decoder_GetRecvStatistics(QOR_V_Handle decoder, std::uint32_t stream,
                                             QOR_V_RecvStatistics* statistics);

// ---- RTCP_ONLY channels only

// Limits the connected encoder's bit rate as one more receiver's TMMBR would; 0 lifts the limit.
QOR_V_Result QOR_V_Decoder_SetAssignedTMMBR(QOR_V_Handle decoder, std::uint32_t bit_rate);

QOR_V_Result QOR_V_Decoder_GetSendStatistics(QOR_V_Handle decoder, std::uint32_t stream,
                                             QOR_V_SendStatistics* statistics);

// ---- Accepted without effect

QOR_V_Result QOR_V_Decoder_SetHighExtAttribute(QOR_V_Handle decoder, QOR_V_DecoderAttribute attribute,
                                               const void* value);
QOR_V_Result QOR_V_Decoder_SetPostProcessParams(QOR_V_Handle decoder, const QOR_V_PostProcessParams* params);
QOR_V_Result QOR_V_Decoder_SetChrParams(QOR_V_Handle decoder, const QOR_V_ChrParams* params);
QOR_V_Result QOR_V_Decoder_SetSTGParam(QOR_V_Handle decoder, bool enabled, const QOR_V_StgParams* params);
}
