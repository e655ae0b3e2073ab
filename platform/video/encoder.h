#pragma once

#include "platform/video/types.h"

// An encoder channel sends pictures as RTP (RFC 6184, RFC 7798) with their RTCP, or only the RTCP feedback
// of the decoder channel that it is connected to.

enum QOR_V_EncoderCodec : std::uint32_t {
    QOR_V_ENCODER_H264 = 1000,
    QOR_V_ENCODER_H265_SCC = 1030,  // sent as H.265 Main
};

enum QOR_V_EncoderPriority : std::uint32_t {
    QOR_V_PRIORITY_QUALITY = 1,
    QOR_V_PRIORITY_FLUENCY = 2,
};

// They can be set again while the channel runs; a new codec or size then starts with a key frame.
struct QOR_V_EncoderParams {
    QOR_V_EncoderCodec codec = QOR_V_ENCODER_H264;
    std::uint32_t payload_type = 0;  // at most 127
    std::uint32_t width = 0;         // even
    std::uint32_t height = 0;        // even
    std::uint32_t frame_rate = 0;    // the most pictures a second that will be put in
    std::uint32_t bit_rate = 0;      // the ceiling, until a TMMBR lowers it
    std::uint32_t packet_size = 0;   // the largest RTP packet in bytes, with its header

    // Accepted without effect.
    QOR_V_EncoderPriority priority = QOR_V_PRIORITY_QUALITY;
    std::uint32_t min_frame_rate = 0;
    std::uint32_t key_frame_interval = 0;  // key frames are sent only on demand
    std::uint32_t max_bit_rate = 0;
    std::uint32_t start_bit_rate = 0;
    bool harq = false;
    std::uint32_t anti_loss_type = 0;
};

struct QOR_V_RtcpParams {
    bool reports = false;  // sender or receiver reports
    bool tmmbr = false;    // bit-rate requests are sent, or obeyed
};

// While adaptive rate is on, the bit rate stays within these bounds whatever a TMMBR asks. It never rises
// above that of QOR_V_EncoderParams.
struct QOR_V_ArsParams {
    std::uint32_t max_bit_rate = 0;
    std::uint32_t min_bit_rate = 0;

    // Accepted without effect.
    std::uint32_t max_frame_rate = 0;
    std::uint32_t min_frame_rate = 0;
};

// Over the last second.
struct QOR_V_EncoderStatistics {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t frame_rate = 0;  // pictures sent
    std::uint32_t bit_rate = 0;
};

// The packet is valid during the call.
using QOR_V_PacketCallback = void (*)(QOR_V_UserId user, bool is_rtcp, const std::uint8_t* packet,
                                      std::uint32_t length, bool is_key_frame);

// ---- Settings that are accepted without effect

enum QOR_V_EncoderAttribute : std::uint32_t {
    QOR_V_ENCODER_RTPHEADEXT_HARQ_ID = 101,  // a std::uint8_t
    QOR_V_ENCODER_OVERADJ_RATE = 102,        // a float
    QOR_V_ENCODER_EXT_OPTIONS = 103,         // a QOR_V_EncoderExtOptions
};

struct QOR_V_EncoderExtOptions {
    std::uint32_t enabled = 0;
    std::uint32_t value = 0;
};

enum QOR_V_ConnectMode : std::uint32_t {
    QOR_V_CONNECT_P2MCU = 1,
};

struct QOR_V_FecParams {
    float redundancy = 0;  // per cent
    std::uint32_t flags = 0;
};

struct QOR_V_H265Params {
    std::uint32_t scc_quality_level = 0;
    bool hierarchical = false;
    std::uint32_t transform_skip = 0;
    std::uint32_t encode_mode = 0;
    std::uint32_t temporal_layers = 0;
};

struct QOR_V_PreProcessParams {
    bool denoise = false;
    bool enhance = false;
    bool resample = false;
};

extern "C" {

QOR_V_Result QOR_V_Encoder_Create(QOR_V_Handle* encoder, QOR_V_ChannelMode mode, QOR_V_ChannelType type);
QOR_V_Result QOR_V_Encoder_Delete(QOR_V_Handle encoder);

// Pairs the channel with a decoder channel of the other type.
QOR_V_Result QOR_V_Encoder_Connect(QOR_V_Handle encoder, QOR_V_Handle decoder);
QOR_V_Result QOR_V_Encoder_Disconnect(QOR_V_Handle encoder);

// An RTP_RTCP channel needs its parameters first. Each start begins a new stream, with an SSRC of its own.
QOR_V_Result QOR_V_Encoder_Start(QOR_V_Handle encoder);
QOR_V_Result QOR_V_Encoder_Stop(QOR_V_Handle encoder);

QOR_V_Result QOR_V_Encoder_SetPktCallBack(QOR_V_Handle encoder, QOR_V_UserId user,
                                          QOR_V_PacketCallback callback);
QOR_V_Result QOR_V_Encoder_SetRtcpParams(QOR_V_Handle encoder, const QOR_V_RtcpParams* params);

// ---- RTP_RTCP channels only

QOR_V_Result QOR_V_Encoder_SetParams(QOR_V_Handle encoder, const QOR_V_EncoderParams* params);
QOR_V_Result QOR_V_Encoder_SetArsParams(QOR_V_Handle encoder, bool enabled, const QOR_V_ArsParams* params);
QOR_V_Result QOR_V_Encoder_GetArsParams(QOR_V_Handle encoder, bool* enabled, QOR_V_ArsParams* params);

// Receivers' requests get at most one key frame in this time, and none waits longer.
QOR_V_Result QOR_V_Encoder_SetFirResponseInterval(QOR_V_Handle encoder, std::uint32_t interval);

// The next picture is a key frame; when none comes, the last one is sent again as one.
QOR_V_Result QOR_V_Encoder_ForceKeyFrame(QOR_V_Handle encoder);

// A channel has the one stream 0.
QOR_V_Result QOR_V_Encoder_GetStatistics(QOR_V_Handle encoder, std::uint32_t stream,
                                         QOR_V_EncoderStatistics* statistics);

// ---- RTCP_ONLY channels only

// Asks the sender, with a TMMBR of `bit_rate` x 1024 bit/s, to keep to that rate, until it acknowledges.
QOR_V_Result QOR_V_Encoder_SetAssignedTMMBR(QOR_V_Handle encoder, std::uint32_t bit_rate);

// ---- Accepted without effect

QOR_V_Result QOR_V_Encoder_SetHighExtAttribute(QOR_V_Handle encoder, QOR_V_EncoderAttribute attribute,
                                               const void* value);
QOR_V_Result QOR_V_Encoder_SetConnectMode(QOR_V_Handle encoder, QOR_V_ConnectMode mode);
QOR_V_Result QOR_V_Encoder_SetChrParams(QOR_V_Handle encoder, const QOR_V_ChrParams* params);
QOR_V_Result QOR_V_Encoder_SetFecParams(QOR_V_Handle encoder, const QOR_V_FecParams* params);
// Reports what is in force: no redundancy.
QOR_V_Result QOR_V_Encoder_GetFecParams(QOR_V_Handle encoder, QOR_V_FecParams* params);
QOR_V_Result QOR_V_Encoder_SetH265Params(QOR_V_Handle encoder, const QOR_V_H265Params* params);
QOR_V_Result QOR_V_Encoder_SetPreProcessParams(QOR_V_Handle encoder, const QOR_V_PreProcessParams* params);
}
