/*
 * Takes the record's encoder channel through its life and reads its statistics. EncoderOpen
 * creates the channel if needed, applies the settings and links the capture; EncoderStart and
 * EncoderStop then run it, and EncoderClose unlinks the capture and deletes it. A channel that is
 * RTCP only gets the packet callback but no codec settings and no capture.
 */
#include "media/engine/qor_call.h"

SsErrorCode CSsQORAdapter::EncoderOpen(QorChannelParam& stParam) {
    // A reference into the record, so the engine writes the new handle straight to where the
    // setters below read it.
    QOR_V_Handle& hEncChannel = stParam.stQOREncoder.hEncChannel;
    // Calling this on an open channel keeps the channel and applies the current settings of the
    // record to it again.
    if (!hEncChannel) {
        if (!QOR_CALL(QOR_V_Encoder_Create, &hEncChannel, QOR_V_CHANNEL_NETWORK, stParam.eEncChannelType)) {
            return SS_ERR_ENGINE_STEP;
        }
        const QOR_V_EncoderExtOptions stOptions;
        QOR_V_Encoder_SetHighExtAttribute(hEncChannel, QOR_V_ENCODER_EXT_OPTIONS, &stOptions);
    }
    // Comes before the early return because an RTCP channel hands out packets too.
    EncoderSetSendParams(stParam);
    if (stParam.eEncChannelType == QOR_V_CHANNEL_RTCP_ONLY) return VC_OK;

    EncoderSetBasicParams(stParam);
    EncoderSetFecParams(stParam);
    EncoderSetH265Params(stParam);
    EncoderSetPreProcessParams(stParam);
    EncoderSetFirResponseInterval(stParam);
    // Linked last, when the channel has its settings. Without a capture this only logs an error
    // and opening still succeeds; the capture can be connected later.
    CaptureConnect(stParam);
    return VC_OK;
}

SsErrorCode CSsQORAdapter::EncoderStart(QorChannelParam& stParam) {
    const QOR_V_Handle hEncChannel = stParam.stQOREncoder.hEncChannel;
    if (!hEncChannel) return QOR_FAIL(SS_ERR_ENGINE_STEP, "pQORParam is null");
    return QorStepResult(QOR_CALL(QOR_V_Encoder_Start, hEncChannel));
}

SsErrorCode CSsQORAdapter::EncoderStop(QorChannelParam& stParam) {
    const QOR_V_Handle hEncChannel = stParam.stQOREncoder.hEncChannel;
    if (!hEncChannel) return QOR_FAIL(SS_ERR_ENGINE_STEP, "pQORParam is null");
    if (!QOR_CALL(QOR_V_Encoder_Stop, hEncChannel)) return SS_ERR_ENGINE_STEP;
    if (stParam.eEncChannelType == QOR_V_CHANNEL_RTCP_ONLY) return VC_OK;

    bool bArsOn = false;
    QOR_V_ArsParams stArs;
    if (!QOR_CALL(QOR_V_Encoder_GetArsParams, hEncChannel, &bArsOn, &stArs)) return SS_ERR_ENGINE_STEP;
    // CodecConnect switches ARS on, so stopping switches it off again. The engine wants a
    // parameter set with the switch, and gets back the one just read. If that read fails, the call
    // reports an error although the encoder has already stopped.
    if (bArsOn) QOR_V_Encoder_SetArsParams(hEncChannel, false, &stArs);
    return VC_OK;
}

SsErrorCode CSsQORAdapter::EncoderClose(QorChannelParam& stParam) {
    QOR_V_Handle& hEncChannel = stParam.stQOREncoder.hEncChannel;
    if (!hEncChannel) return QOR_FAIL(SS_ERR_ENGINE_STEP, "pQORParam is null");
    // Must come before the deletion, since CaptureDisconnect refuses to work without an encoder
    // handle.
    if (stParam.eEncChannelType == QOR_V_CHANNEL_RTP_RTCP) CaptureDisconnect(stParam);
    QOR_CALL(QOR_V_Encoder_Delete, hEncChannel);
    // Cleared even if the engine refused the deletion, so the next EncoderOpen creates a new
    // channel.
    hEncChannel = nullptr;
    return VC_OK;
}

SsErrorCode CSsQORAdapter::EncoderForceKeyFrame(QorChannelParam& stParam) {
    if (QOR_CALL(QOR_V_Encoder_ForceKeyFrame, stParam.stQOREncoder.hEncChannel)) {
        SS_INFO("CSsQORAdapter::EncoderForceKeyFrame, call QOR_V_Encoder_ForceKeyFrame success");
    }
    return VC_OK;
}

SsErrorCode CSsQORAdapter::EncoderGetChnStatisInfo(const QorChannelParam& stParam,
                                                   QOR_V_EncoderStatistics& stEncode,
                                                   QOR_V_SendStatistics& stSend) {
    const QOR_V_Handle hEncChannel = stParam.stQOREncoder.hEncChannel;
    if (!hEncChannel) return QOR_FAIL(SS_ERR_NO_RECORD, "echChannel is null.");
    // The sending statistics are read from the decoder channel, so both channels must exist.
    if (!stParam.hDecChannel) return QOR_FAIL(SS_ERR_NO_RECORD, "dchChannel is null.");

    if (QOR_CALL(QOR_V_Encoder_GetStatistics, hEncChannel, QOR_ONLY_STREAM, &stEncode)) {
        MC_TRACE(MC_TRACE_DETAIL, SS_TAG_CD,
                 "CSsQORAdapter::EncoderGetChnStatisInfo, call QOR_V_Encoder_GetStatistics success."
                     << ", width = " << stEncode.width << ", height = " << stEncode.height
                     << ", frame rate = " << stEncode.frame_rate << ", bit rate = " << stEncode.bit_rate);
    }
    // Asked for even if the encoder's statistics were refused, so one record may be filled and the
    // other not.
    if (QOR_CALL(QOR_V_Decoder_GetSendStatistics, stParam.hDecChannel, QOR_ONLY_STREAM, &stSend)) {
        MC_TRACE(MC_TRACE_DETAIL, SS_TAG_CD,
                 "CSsQORAdapter::EncoderGetChnStatisInfo, call QOR_V_Decoder_GetSendStatistics success."
                     << ", fPktLoss = " << stSend.fPktLoss << ", uiRTT = " << stSend.uiRTT
                     << ", uiJitter = " << stSend.uiJitter);
    }
    return VC_OK;
}
