/*
 * Drives the capture that feeds the encoder, and the links from capture to encoder and from
 * encoder to decoder. Opening, starting, stopping and closing leave a borrowed capture alone,
 * while feeding, connecting and disconnecting treat it like one of our own. The flags
 * bCapConnected and bCodecConnected in the record say which links exist, so that repeated requests
 * do not reach the engine. Connecting needs the handles at both ends, so the channels must be
 * opened first.
 */
#include "media/engine/qor_call.h"
#include "platform/video/capture.h"

namespace {

// Whether the capture is somebody else's, so that the operation has nothing to do.
bool IsBorrowed(const QorChannelParam& stParam, const char* szOperation) {
    if (!stParam.bExternalCapHandle) return false;
    SS_INFO("E== CSsQORAdapter::" << szOperation << ", bExternalCapHandle is true");
    return true;
}

}  // namespace

SsErrorCode CSsQORAdapter::CaptureOpen(QorChannelParam& stParam) {
    // For a borrowed capture the handle already in the record is kept; creating one here would
    // overwrite it.
    if (IsBorrowed(stParam, __func__)) return VC_OK;
    return QorStepResult(QOR_CALL(QOR_V_Capture_Create, &stParam.hCapture, nullptr, 0));
}

SsErrorCode CSsQORAdapter::CaptureStart(QorChannelParam& stParam) {
    // The handle is tested before the ownership, here and in CaptureStop and CaptureClose, so a
    // borrowed capture that was never filled in is still an error.
    if (!stParam.hCapture) return QOR_FAIL(SS_ERR_ENGINE_STEP, "pQORParam is null");
    if (IsBorrowed(stParam, __func__) || QOR_V_Capture_Start(stParam.hCapture) == QOR_V_OK) return VC_OK;
    return QOR_FAIL(SS_ERR_ENGINE_STEP,
                    "call QOR_V_Capture_Start failed,  pQORParam->hCapture  : " << stParam.hCapture);
}

SsErrorCode CSsQORAdapter::CaptureInput(QorChannelParam& stParam, const QOR_V_Image& stPicture) {
    // Missing pixels or a missing capture give SS_ERR_ENGINE_VALUE, while a refusal by the engine
    // gives SS_ERR_ENGINE_STEP, so the caller can tell the two apart.
    if (!stPicture.pixels || !stParam.hCapture) return QOR_FAIL(SS_ERR_ENGINE_VALUE, "pQORParam is null");
    const QOR_V_Result iResult = QOR_V_Capture_InputData(stParam.hCapture, &stPicture);
    if (iResult == QOR_V_OK) return VC_OK;
    return QOR_FAIL(SS_ERR_ENGINE_STEP, "call QOR_V_Capture_InputData failed,  pQORParam->hCapture  : "
                                            << stParam.hCapture << ", iResult = " << iResult);
}

SsErrorCode CSsQORAdapter::CaptureStop(QorChannelParam& stParam) {
    if (!stParam.hCapture) return QOR_FAIL(SS_ERR_ENGINE_STEP, "pQORParam is null");
    if (IsBorrowed(stParam, __func__)) return VC_OK;
    if (QOR_V_Capture_Stop(stParam.hCapture) != QOR_V_OK) {
        return QOR_FAIL(SS_ERR_ENGINE_STEP,
                        "call QOR_V_Capture_Stop failed, hCapture  : " << stParam.hCapture);
    }
    SS_INFO("CSsQORAdapter::CaptureStop, call QOR_V_Capture_Stop success, hCapture : " << stParam.hCapture);
    return VC_OK;
}

SsErrorCode CSsQORAdapter::CaptureClose(QorChannelParam& stParam) {
    if (!stParam.hCapture) return QOR_FAIL(SS_ERR_ENGINE_STEP, "pQORParam is null");
    if (IsBorrowed(stParam, __func__)) return VC_OK;
    // An encoder channel that is gone has already been disconnected.
    if (stParam.stQOREncoder.hEncChannel) CaptureDisconnect(stParam);
    // If the engine refuses, the handle stays in the record, so that another close or DropChannels
    // can still delete the capture.
    if (!QOR_CALL(QOR_V_Capture_Delete, stParam.hCapture)) return SS_ERR_ENGINE_STEP;
    stParam.hCapture = nullptr;
    return VC_OK;
}

SsErrorCode CSsQORAdapter::CaptureConnect(QorChannelParam& stParam) {
    const QOR_V_Handle hEncChannel = stParam.stQOREncoder.hEncChannel;
    if (!stParam.hCapture || !hEncChannel) {
        return QOR_FAIL(SS_ERR_ENGINE_STEP, "pQORParam->stQOREncoder.hEncChannel is null");
    }
    // Makes connecting repeatable: EncoderOpen comes through here each time it is called for a
    // channel with media, even when the link is already there.
    if (stParam.bCapConnected) {
        SS_INFO("CSsQORAdapter::CaptureConnect, the capture is alreay connected with the encoder.");
        return VC_OK;
    }
    QOR_CALL(QOR_V_Capture_Connect, stParam.hCapture, hEncChannel);
    SS_INFO("CSsQORAdapter::CaptureConnect hCapture: " << stParam.hCapture
                                                       << ", hEncChannel: " << hEncChannel);
    // Set whatever the engine answered, so a later CaptureDisconnect does ask the engine to undo
    // the link.
    stParam.bCapConnected = true;
    return VC_OK;
}

SsErrorCode CSsQORAdapter::CaptureDisconnect(QorChannelParam& stParam) {
    const QOR_V_Handle hEncChannel = stParam.stQOREncoder.hEncChannel;
    // Logged ahead of the checks so that the trace also shows calls that arrive with a null
    // handle.
    SS_INFO("CSsQORAdapter::CaptureDisconnect  hCapture: " << stParam.hCapture << ", hEncChannel: "
                                                           << hEncChannel << ", pQORParam: " << &stParam);
    if (!stParam.hCapture || !hEncChannel) return QOR_FAIL(SS_ERR_ENGINE_STEP, "pQORParam is null");
    if (!stParam.bCapConnected) {
        SS_INFO("CSsQORAdapter::CaptureDisconnect, the capture("
                << stParam.hCapture << ") is alreay disconnected with the encoder(" << hEncChannel << ").");
        return VC_OK;
    }
    QOR_CALL(QOR_V_Capture_Disconnect, stParam.hCapture, hEncChannel);
    stParam.bCapConnected = false;
    return VC_OK;
}

SsErrorCode CSsQORAdapter::CodecConnect(QorChannelParam& stParam) {
    const QOR_V_Handle hEncChannel = stParam.stQOREncoder.hEncChannel;
    if (!hEncChannel || !stParam.hDecChannel) {
        return QOR_FAIL(SS_ERR_ENGINE_STEP,
                        "param is invalid. , enc " << hEncChannel << ", dec " << stParam.hDecChannel);
    }
    // An existing link is not made again, but the settings below are still applied, so a repeated
    // call refreshes them from the record.
    if (stParam.bCodecConnected) {
        SS_WARN("W== CSsQORAdapter::CodecConnect, the codec is already connected.");
    } else if (!QOR_CALL(QOR_V_Encoder_Connect, hEncChannel, stParam.hDecChannel)) {
        return SS_ERR_ENGINE_STEP;
    }
    stParam.bCodecConnected = true;
    // These settings follow the link and do not decide the result: the call succeeds even if one
    // of them is refused. EncoderSetARSParams itself passes over an encoder that is RTCP only,
    // whereas the decoder's type has to be tested here.
    EncoderSetRTCPParams(stParam);
    EncoderSetARSParams(stParam);
    if (stParam.eDecChannelType != QOR_V_CHANNEL_RTCP_ONLY) DecoderSetFIRParams(stParam);
    return VC_OK;
}

SsErrorCode CSsQORAdapter::CodecDisconnect(QorChannelParam& stParam) {
    const QOR_V_Handle hEncChannel = stParam.stQOREncoder.hEncChannel;
    if (!hEncChannel || !stParam.hDecChannel) return QOR_FAIL(SS_ERR_ENGINE_STEP, "pQORParam is null");
    // Disconnecting twice is only worth a warning. When the engine refuses, the flag stays set and
    // the call can be repeated, unlike CaptureDisconnect, which clears its flag in any case.
    if (!stParam.bCodecConnected) {
        SS_WARN("W== CSsQORAdapter::CodecDisconnect, the encoder("
                << hEncChannel << ") is alreay disconnected with the decoder(" << stParam.hDecChannel
                << ").");
    } else if (!QOR_CALL(QOR_V_Encoder_Disconnect, hEncChannel)) {
        return SS_ERR_ENGINE_STEP;
    }
    stParam.bCodecConnected = false;
    return VC_OK;
}
