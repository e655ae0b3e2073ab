/*
 * Takes the record's decoder channel through its life: create and configure, start, feed with
 * packets, stop and delete. DecoderOpen puts the settings and callbacks in place before anything
 * is started, and gives a channel that is RTCP only nothing but the message callbacks.
 * DecoderClose goes the other way, stopping the channel before it removes the callbacks and
 * deletes it. After that the handle is null and the other operations answer SS_ERR_NO_RECORD.
 */
#include <utility>

#include "media/engine/qor_call.h"

SsErrorCode CSsQORAdapter::DecoderOpen(QorChannelParam& stParam) {
    if (!QOR_CHECK(QOR_V_Decoder_Create(&stParam.hDecChannel, QOR_V_CHANNEL_NETWORK, stParam.eDecChannelType),
                   "call QOR_V_Decoder_Create failed. error code is ")) {
        return SS_ERR_DECODER_CHANNEL;
    }
    // From here on a failure returns with the new channel still in the record, where DropChannels
    // or DecoderClose can find it.
    if (stParam.HasHarq() &&
        !QOR_CHECK(QOR_V_Decoder_SetHighExtAttribute(stParam.hDecChannel, QOR_V_DECODER_RTPHEADEXT_HARQ_ID,
                                                     &stParam.uiHarqId),
                   "set HARQ, call QOR_V_Decoder_SetHighExtAttribute failed. error code is ")) {
        return SS_ERR_DECODER_CHANNEL;
    }
    // Such a channel decodes no pictures, so it needs no frame slots, picture hook or codec
    // settings.
    if (stParam.eDecChannelType == QOR_V_CHANNEL_RTCP_ONLY) return RegisterMsgCallback(stParam);

    stParam.pfnGetPtrCallback = GetPtrCallback;
    QOR_V_Decoder_SetBufPtrCallback(stParam.hDecChannel, stParam.UserId(), stParam.pfnGetPtrCallback);
    const QOR_V_PostProcessParams stPostProcess{.dering = stParam.uiDering};
    if (!QOR_CHECK(QOR_V_Decoder_SetPostProcessParams(stParam.hDecChannel, &stPostProcess),
                   "QOR_V_Decoder_SetPostProcessParams failed. error code is ")) {
        return SS_ERR_DECODER_CHANNEL;
    }
    // The result is not used, so opening goes on without a picture hook if the record has no
    // output callback.
    DecoderRegisterCallback(stParam);
    // Run in this order up to the first failure; the caller sees SS_ERR_ENGINE_STEP whichever
    // setter failed.
    for (const auto pfnSet :
         {DecoderSetNetworkParameters, DecoderSetBasicParams, DecoderSetStaticParameters}) {
        if (pfnSet(stParam) != VC_OK) return SS_ERR_ENGINE_STEP;
    }
    return RegisterMsgCallback(stParam);
}

SsErrorCode CSsQORAdapter::DecoderStart(QorChannelParam& stParam) {
    if (!stParam.hDecChannel) return QOR_FAIL(SS_ERR_NO_RECORD, "pQORParam is null.");
    return QorDecoderResult(
        QOR_CHECK(QOR_V_Decoder_Start(stParam.hDecChannel), "call QOR_V_Decoder_Start failed, ret = "));
}

SsErrorCode CSsQORAdapter::DecoderStop(QorChannelParam& stParam) {
    if (!stParam.hDecChannel) return QOR_FAIL(SS_ERR_NO_RECORD, "pQORParam is null.");
    if (QOR_V_Decoder_Stop(stParam.hDecChannel) == QOR_V_OK) return VC_OK;
    return QOR_FAIL(SS_ERR_DECODER_CHANNEL, "call QOR_V_Decoder_Stop failed.");
}

SsErrorCode CSsQORAdapter::DecoderClose(QorChannelParam& stParam) {
    if (!stParam.hDecChannel) return QOR_FAIL(SS_ERR_NO_RECORD, "pQORParam is null.");
    SS_TRY(DecoderStop(stParam));
    DecoderDeRegisterCallback(stParam);
    DeRegisterMsgCallback(stParam);
    // The handle leaves the record before the engine answers, so a failed deletion is reported
    // once and cannot be repeated on the same handle.
    return QorDecoderResult(QOR_CHECK(QOR_V_Decoder_Delete(std::exchange(stParam.hDecChannel, nullptr)),
                                      "call QOR_V_Decoder_Delete failed. error code is "));
}

SsErrorCode CSsQORAdapter::DecoderInput(const QorChannelParam& stParam, const std::uint8_t* pData,
                                        std::uint32_t dwLen, bool bIsRTCP) {
    if (!stParam.hDecChannel) return QOR_FAIL(SS_ERR_NO_RECORD, "pQORParam is null.");
    return SS_CHECK(QOR_V_Decoder_InputPacket(stParam.hDecChannel, pData, dwLen, bIsRTCP),
                    "E== CSsQORAdapter::DecoderInput, call QOR_V_Decoder_InputPacket failed, iRet = ");
}

SsErrorCode CSsQORAdapter::DecoderGetChnStatisInfo(const QorChannelParam& stParam,
                                                   QOR_V_RecvStatistics& stRecvStatis) {
    if (!stParam.hDecChannel) return QOR_FAIL(SS_ERR_NO_RECORD, "dchChannel is null.");
    // The result is VC_OK even when the engine refuses, so the caller should give the statistics
    // sensible values beforehand.
    if (QOR_CALL(QOR_V_Decoder_GetRecvStatistics, stParam.hDecChannel, QOR_ONLY_STREAM, &stRecvStatis)) {
        SS_INFO("CSsQORAdapter::DecoderGetChnStatisInfo, call QOR_V_Decoder_GetRecvStatistics success");
    }
    return VC_OK;
}
