#include "platform/video/api/handles.h"
#include "platform/video/encoder.h"
#include "platform/video/receive/feedback_sender.h"
#include "platform/video/send/video_sender.h"

using namespace video;

QOR_V_Result QOR_V_Encoder_Create(QOR_V_Handle* encoder, QOR_V_ChannelMode /*mode*/, QOR_V_ChannelType type) {
    return CreateChannel<VideoSender, FeedbackSender>(encoder, type);
}

QOR_V_Result QOR_V_Encoder_Delete(QOR_V_Handle encoder) {
    return Delete<EncoderChannel>(encoder);
}

QOR_V_Result QOR_V_Encoder_Connect(QOR_V_Handle encoder, QOR_V_Handle decoder) {
    const auto peer = Find<DecoderChannel>(decoder);
    return peer ? Call<EncoderChannel>(encoder, &EncoderChannel::Connect, peer.get()) : QOR_V_ERR_HANDLE;
}

QOR_V_Result QOR_V_Encoder_Disconnect(QOR_V_Handle encoder) {
    return Call<EncoderChannel>(encoder, &EncoderChannel::Connect, nullptr);
}

QOR_V_Result QOR_V_Encoder_Start(QOR_V_Handle encoder) {
    return Call<EncoderChannel>(encoder, &Object::Start);
}

QOR_V_Result QOR_V_Encoder_Stop(QOR_V_Handle encoder) {
    return Call<EncoderChannel>(encoder, &Object::Stop);
}

QOR_V_Result QOR_V_Encoder_SetPktCallBack(QOR_V_Handle encoder, QOR_V_UserId user,
                                          QOR_V_PacketCallback callback) {
    return Call<EncoderChannel>(encoder, &EncoderChannel::SetPacketCallback,
                                Callback<QOR_V_PacketCallback>{user, callback});
}

QOR_V_Result QOR_V_Encoder_SetRtcpParams(QOR_V_Handle encoder, const QOR_V_RtcpParams* params) {
    return CallWith<EncoderChannel>(encoder, &EncoderChannel::SetRtcpParams, params);
}

QOR_V_Result QOR_V_Encoder_SetParams(QOR_V_Handle encoder, const QOR_V_EncoderParams* params) {
    return CallWith<VideoSender>(encoder, &VideoSender::SetParams, params);
}

QOR_V_Result QOR_V_Encoder_SetArsParams(QOR_V_Handle encoder, bool enabled, const QOR_V_ArsParams* params) {
    if (!params) return QOR_V_ERR_PARAM;
    return Call<VideoSender>(encoder, &VideoSender::SetAdaptiveRate,
                             VideoSender::AdaptiveRate{enabled, *params});
}

QOR_V_Result QOR_V_Encoder_GetArsParams(QOR_V_Handle encoder, bool* enabled, QOR_V_ArsParams* params) {
    if (!enabled || !params) return QOR_V_ERR_PARAM;
    return Call<VideoSender>(encoder, [&](const VideoSender& sender) {
        const VideoSender::AdaptiveRate rate = sender.adaptive_rate();
        *enabled = rate.enabled;
        *params = rate.bounds;
    });
}

QOR_V_Result QOR_V_Encoder_SetFirResponseInterval(QOR_V_Handle encoder, std::uint32_t interval) {
    return Call<VideoSender>(encoder, &VideoSender::SetRequestInterval, Milliseconds(interval));
}

QOR_V_Result QOR_V_Encoder_ForceKeyFrame(QOR_V_Handle encoder) {
    return Call<VideoSender>(encoder, &VideoSender::ForceKeyFrame);
}

QOR_V_Result QOR_V_Encoder_GetStatistics(QOR_V_Handle encoder, std::uint32_t stream,
                                         QOR_V_EncoderStatistics* statistics) {
    return stream == 0 ? Query<VideoSender>(encoder, &VideoSender::Statistics, statistics) : QOR_V_ERR_PARAM;
}

QOR_V_Result QOR_V_Encoder_SetAssignedTMMBR(QOR_V_Handle encoder, std::uint32_t bit_rate) {
    return Call<FeedbackSender>(encoder, &FeedbackSender::RequestRate, bit_rate);
}

QOR_V_Result QOR_V_Encoder_SetHighExtAttribute(QOR_V_Handle encoder, QOR_V_EncoderAttribute /*attribute*/,
                                               const void* value) {
    return Accept<EncoderChannel>(encoder, value);
}

QOR_V_Result QOR_V_Encoder_SetConnectMode(QOR_V_Handle encoder, QOR_V_ConnectMode mode) {
    return Accept<EncoderChannel>(encoder, &mode);
}

QOR_V_Result QOR_V_Encoder_SetChrParams(QOR_V_Handle encoder, const QOR_V_ChrParams* params) {
    return Accept<EncoderChannel>(encoder, params);
}

QOR_V_Result QOR_V_Encoder_SetFecParams(QOR_V_Handle encoder, const QOR_V_FecParams* params) {
    return Accept<EncoderChannel>(encoder, params);
}

QOR_V_Result QOR_V_Encoder_GetFecParams(QOR_V_Handle encoder, QOR_V_FecParams* params) {
    const auto none = [](const EncoderChannel&) { return QOR_V_FecParams{}; };
    return Query<EncoderChannel>(encoder, none, params);
}

QOR_V_Result QOR_V_Encoder_SetH265Params(QOR_V_Handle encoder, const QOR_V_H265Params* params) {
    return Accept<EncoderChannel>(encoder, params);
}

QOR_V_Result QOR_V_Encoder_SetPreProcessParams(QOR_V_Handle encoder, const QOR_V_PreProcessParams* params) {
    return Accept<EncoderChannel>(encoder, params);
}
