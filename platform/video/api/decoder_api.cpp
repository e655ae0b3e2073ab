#include "platform/video/api/handles.h"
#include "platform/video/decoder.h"
#include "platform/video/receive/video_receiver.h"
#include "platform/video/send/feedback_receiver.h"

using namespace video;

QOR_V_Result QOR_V_Decoder_Create(QOR_V_Handle* decoder, QOR_V_ChannelMode /*mode*/, QOR_V_ChannelType type) {
    return CreateChannel<VideoReceiver, FeedbackReceiver>(decoder, type);
}

QOR_V_Result QOR_V_Decoder_Delete(QOR_V_Handle decoder) {
    return Delete<DecoderChannel>(decoder);
}

QOR_V_Result QOR_V_Decoder_Start(QOR_V_Handle decoder) {
    return Call<DecoderChannel>(decoder, &Object::Start);
}

QOR_V_Result QOR_V_Decoder_Stop(QOR_V_Handle decoder) {
    return Call<DecoderChannel>(decoder, &Object::Stop);
}

QOR_V_Result QOR_V_Decoder_InputPacket(QOR_V_Handle decoder, const std::uint8_t* packet, std::uint32_t length,
                                       bool is_rtcp) {
    if (!packet) return QOR_V_ERR_PARAM;
    return Call<DecoderChannel>(decoder, &DecoderChannel::Input, Bytes(packet, length), is_rtcp);
}

QOR_V_Result QOR_V_DFX_SetHookCallback(QOR_V_Handle decoder, QOR_V_UserId user, QOR_V_HookPoint point,
                                       QOR_V_HookCallback callback) {
    if (point != QOR_V_HOOK_DECODED_PICTURE) return QOR_V_ERR_PARAM;
    return Call<DecoderChannel>(decoder, &DecoderChannel::SetPictureHook,
                                Callback<QOR_V_HookCallback>{user, callback});
}

QOR_V_Result QOR_V_Decoder_SetParams(QOR_V_Handle decoder, const QOR_V_DecoderParams* params) {
    return CallWith<VideoReceiver>(decoder, &VideoReceiver::SetParams, params);
}

QOR_V_Result QOR_V_Decoder_SetJBParam(QOR_V_Handle decoder, const QOR_V_JitterBufferParams* params) {
    return CallWith<VideoReceiver>(decoder, &VideoReceiver::SetJitterBuffer, params);
}

QOR_V_Result QOR_V_Decoder_SetBufPtrCallback(QOR_V_Handle decoder, QOR_V_UserId user,
                                             QOR_V_BufPtrCallback callback) {
    return Call<VideoReceiver>(decoder, &VideoReceiver::SetBufferCallback,
                               Callback<QOR_V_BufPtrCallback>{user, callback});
}

QOR_V_Result QOR_V_Decoder_SetFirParams(QOR_V_Handle decoder, bool enabled) {
    return Call<VideoReceiver>(decoder, &VideoReceiver::EnableKeyFrameRequests, enabled);
}

QOR_V_Result QOR_V_Decoder_GetRecvStatistics(QOR_V_Handle decoder, std::uint32_t stream,
                                             QOR_V_RecvStatistics* statistics) {
    const auto read = [](const VideoReceiver& channel) {
        return channel.reception()->Statistics(Clock::now());
    };
    return stream == 0 ? Query<VideoReceiver>(decoder, read, statistics) : QOR_V_ERR_PARAM;
}

QOR_V_Result QOR_V_Decoder_SetAssignedTMMBR(QOR_V_Handle decoder, std::uint32_t bit_rate) {
    return Call<FeedbackReceiver>(
        decoder, [bit_rate](const FeedbackReceiver& channel) { channel.audience()->SetOwnLimit(bit_rate); });
}

QOR_V_Result QOR_V_Decoder_GetSendStatistics(QOR_V_Handle decoder, std::uint32_t stream,
                                             QOR_V_SendStatistics* statistics) {
    const auto read = [](const FeedbackReceiver& channel) { return channel.audience()->Statistics(); };
    return stream == 0 ? Query<FeedbackReceiver>(decoder, read, statistics) : QOR_V_ERR_PARAM;
}

QOR_V_Result QOR_V_Decoder_SetHighExtAttribute(QOR_V_Handle decoder, QOR_V_DecoderAttribute /*attribute*/,
                                               const void* value) {
    return Accept<DecoderChannel>(decoder, value);
}

QOR_V_Result QOR_V_Decoder_SetPostProcessParams(QOR_V_Handle decoder, const QOR_V_PostProcessParams* params) {
    return Accept<DecoderChannel>(decoder, params);
}

QOR_V_Result QOR_V_Decoder_SetChrParams(QOR_V_Handle decoder, const QOR_V_ChrParams* params) {
    return Accept<DecoderChannel>(decoder, params);
}

QOR_V_Result QOR_V_Decoder_SetSTGParam(QOR_V_Handle decoder, bool /*enabled*/,
                                       const QOR_V_StgParams* params) {
    return Accept<DecoderChannel>(decoder, params);
}
