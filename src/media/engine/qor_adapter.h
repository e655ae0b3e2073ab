#pragma once

#include <atomic>

#include "media/engine/qor_channel_param.h"
#include "platform/video/engine.h"
#include "screenshare/error_codes.h"

// How the encoder and the decoder drive the video media engine. Its only state is whether the engine has
// been started; everything else is in the channel record, whose owner keeps opening and closing from
// overlapping any other operation on it. Failures are logged.
class CSsQORAdapter {
public:
    static CSsQORAdapter& GetInstance();

    // Starts the engine, once per process; there is no shut-down. A null path is the trace directory.
    void InitQOR(const char* szPath);

    // Deletes, without ceremony, whatever the record still holds after a failed start-up or shut-down.
    // No callback reaches the record afterwards.
    static void DropChannels(QorChannelParam& stParam);

    // ---- The capture and the connections

    static SsErrorCode CaptureOpen(QorChannelParam& stParam);
    static SsErrorCode CaptureStart(QorChannelParam& stParam);
    static SsErrorCode CaptureInput(QorChannelParam& stParam, const QOR_V_Image& stPicture);
    static SsErrorCode CaptureStop(QorChannelParam& stParam);
    static SsErrorCode CaptureClose(QorChannelParam& stParam);
    // These two follow the request even when the engine refuses it.
    static SsErrorCode CaptureConnect(QorChannelParam& stParam);
    static SsErrorCode CaptureDisconnect(QorChannelParam& stParam);
    static SsErrorCode CodecConnect(QorChannelParam& stParam);
    static SsErrorCode CodecDisconnect(QorChannelParam& stParam);

    // ---- The encoder channel

    // A refused setting does not fail it.
    static SsErrorCode EncoderOpen(QorChannelParam& stParam);
    static SsErrorCode EncoderStart(QorChannelParam& stParam);
    static SsErrorCode EncoderStop(QorChannelParam& stParam);
    static SsErrorCode EncoderClose(QorChannelParam& stParam);
    static SsErrorCode EncoderForceKeyFrame(QorChannelParam& stParam);
    // A record that the engine refuses to fill stays as it is.
    static SsErrorCode EncoderGetChnStatisInfo(const QorChannelParam& stParam,
                                               QOR_V_EncoderStatistics& stEncode,
                                               QOR_V_SendStatistics& stSend);

    static SsErrorCode EncoderSetBasicParams(QorChannelParam& stParam);
    static SsErrorCode EncoderSetSendParams(const QorChannelParam& stParam);
    static SsErrorCode EncoderSetFecParams(const QorChannelParam& stParam);
    static SsErrorCode EncoderSetH265Params(const QorChannelParam& stParam);
    static SsErrorCode EncoderSetPreProcessParams(const QorChannelParam& stParam);
    static SsErrorCode EncoderSetFirResponseInterval(const QorChannelParam& stParam);
    static SsErrorCode EncoderSetRTCPParams(const QorChannelParam& stParam);
    static SsErrorCode EncoderSetARSParams(const QorChannelParam& stParam);
    // Yields the engine's own result.
    static SsErrorCode EncoderSetDataTmmbr(const QorChannelParam& stParam);

    // ---- The decoder channel

    // A failure may leave the channel in the record.
    static SsErrorCode DecoderOpen(QorChannelParam& stParam);
    static SsErrorCode DecoderStart(QorChannelParam& stParam);
    static SsErrorCode DecoderStop(QorChannelParam& stParam);
    static SsErrorCode DecoderClose(QorChannelParam& stParam);
    // Yields the engine's own result.
    static SsErrorCode DecoderInput(const QorChannelParam& stParam, const std::uint8_t* pData,
                                    std::uint32_t dwLen, bool bIsRTCP);
    // A record that the engine refuses to fill stays as it is.
    static SsErrorCode DecoderGetChnStatisInfo(const QorChannelParam& stParam,
                                               QOR_V_RecvStatistics& stRecvStatis);

    static SsErrorCode DecoderSetStaticParameters(const QorChannelParam& stParam);
    static SsErrorCode DecoderSetNetworkParameters(const QorChannelParam& stParam);
    static SsErrorCode DecoderSetFIRParams(const QorChannelParam& stParam);
    // Yields the result for the last payload type.
    static SsErrorCode DecoderSetBasicParams(const QorChannelParam& stParam);
    // Yields the engine's own result.
    static SsErrorCode DecoderSetDataTmmbr(const QorChannelParam& stParam);

    // ---- The decoder channel's callbacks, which run on a thread of the engine's choosing

    static SsErrorCode DecoderRegisterCallback(const QorChannelParam& stParam);
    static SsErrorCode DecoderDeRegisterCallback(const QorChannelParam& stParam);
    static SsErrorCode RegisterMsgCallback(const QorChannelParam& stParam);
    static SsErrorCode DeRegisterMsgCallback(const QorChannelParam& stParam);

    // Hands the engine a frame slot to decode into, or null.
    static std::uint8_t* GetPtrCallback(QOR_V_UserId uiUserID, std::uint32_t dwSize);
    static void QORMessageCallbackFun(QOR_V_UserId uiUserID, QOR_V_Message eMsg, const void* pMsgData);

private:
    CSsQORAdapter() = default;

    std::atomic<bool> m_bEngineStarted = false;
};
