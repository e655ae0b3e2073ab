/*
 * Ties the decoder channel to the engine's callbacks and turns what the engine reports into
 * messages for the record's owner. Registration hands the engine the record's user id, and
 * TellOwner and GetPtrCallback use that id to find the record again. GetPtrCallback lends a slot
 * of the record's frame data for decoding and notes it in the record. QORMessageCallbackFun passes
 * on size changes and received key frames and only logs the other messages.
 */
#include "media/engine/qor_call.h"
#include "media/frame_data.h"

namespace {

constexpr const char* kMessageLine = "CSsQORAdapter::QORMessageCallbackFun, eMsg: ";

// Sets one function for all four messages, or takes it away when given null. The engine's answers
// are not looked at, so VC_OK does not show that it accepted them.
SsErrorCode SetMsgCallbacks(const QorChannelParam& stParam, QOR_V_MsgCallback pfnCallback) {
    for (const QOR_V_Message eMsg : {QOR_V_MSG_DECODE_SIZE_CHANGED, QOR_V_MSG_IDR_REQUEST,
                                     QOR_V_MSG_DECODE_STATUS, QOR_V_MSG_IDR_RECIEVE}) {
        QOR_V_Engine_SetMsgCallback(stParam.UserId(), eMsg, stParam.hDecChannel, pfnCallback);
    }
    return VC_OK;
}

// Registering and deregistering both go through here, so they name the same hook and user id; a
// null function removes the hook.
QOR_V_Result SetPictureHook(const QorChannelParam& stParam, QOR_V_HookCallback pfnHook) {
    return QOR_V_DFX_SetHookCallback(stParam.hDecChannel, stParam.UserId(), QOR_V_HOOK_DECODED_PICTURE,
                                     pfnHook);
}

// False when there is nobody to tell.
bool TellOwner(QOR_V_UserId uiUserID, SsDecodeMsgType eMsg, const void* pData = nullptr) {
    const QorChannelParam* pParam = QorChannelParam::FromUserId(uiUserID);
    if (!pParam || !pParam->pfnMsgCallback) {
        SS_ERROR(
            "E== CSsQORAdapter::QORMessageCallbackFun, userId = 0 or callback function is null. uiUserID = "
            << uiUserID);
        return false;
    }
    // The owner's function runs directly on the calling thread, which is the engine's. The data
    // may be a local variable of the caller, so the owner must copy what it wants to keep after
    // returning.
    pParam->pfnMsgCallback(pParam->ullCallbackUser, eMsg, pData);
    return true;
}

// Sends the owner two messages in a fixed order, first that a key frame is being decoded and then
// the new size. If the first finds no owner, the second is not tried.
void OnSizeChanged(QOR_V_UserId uiUserID, QOR_V_PictureSize stPicture) {
    SS_INFO("DecodeMsgCallBack, usWidth:" << stPicture.width << "usHeight:" << stPicture.height);
    if (!TellOwner(uiUserID, DECODE_MSG_TYPE_IDR_DECODE)) return;
    SS_INFO(kMessageLine << "QOR_V_MSG_DECODE_SIZE_CHANGED.");
    const SsSize stSize{stPicture.width, stPicture.height};
    TellOwner(uiUserID, DECODE_MSG_TYPE_IDR_DECODE_SCREENSIZE, &stSize);
}

// Of the messages that are only logged.
std::string MessageName(QOR_V_Message eMsg) {
    switch (eMsg) {
        case QOR_V_MSG_CAMERA_CHANGED:
            return "QOR_V_MSG_CAMERA_CHANGED";
        case QOR_V_MSG_UP_RESAMPLE_REQUEST:
            return "QOR_V_MSG_UP_RESAMPLE_REQUEST";
        case QOR_V_MSG_IDR_REQUEST:
            return "QOR_V_MSG_IDR_REQUEST";
        case QOR_V_MSG_CLOSE_VIDEO_REQUEST:
            return "QOR_V_MSG_CLOSE_VIDEO_REQUEST";
        case QOR_V_MSG_NET_QUALITY_CHANGED:
            return "QOR_V_MSG_NET_QUALITY_CHANGED";
        case QOR_V_MSG_RECORDER_OVERFLOW:
            return "QOR_V_MSG_RECORDER_OVERFLOW";
        case QOR_V_MSG_RECORDER_ERROR_UNKNOWN:
            return "QOR_V_MSG_RECORDER_ERROR_UNKNOWN";
        default:
            // A message without a case is shown by its number, so a value of 99 would read
            // "unknown(99)".
            return "unknown(" + std::to_string(eMsg) + ")";
    }
}

}  // namespace

SsErrorCode CSsQORAdapter::DecoderRegisterCallback(const QorChannelParam& stParam) {
    // Null has to be refused here, because SetPictureHook would take it as a request to remove the
    // hook.
    if (!stParam.pfnDecOutputCallback) return QOR_FAIL(SS_ERR_NO_RECORD, "decode callback function is null.");
    return QorStepResult(QOR_CHECK(SetPictureHook(stParam, stParam.pfnDecOutputCallback),
                                   "set hook callback function failed. error code is "));
}

SsErrorCode CSsQORAdapter::DecoderDeRegisterCallback(const QorChannelParam& stParam) {
    if (!stParam.hDecChannel) return QOR_FAIL(SS_ERR_ENGINE_STEP, "decoder channel handle is null.");
    return QorStepResult(
        QOR_CHECK(SetPictureHook(stParam, nullptr), "destroy hook callback function failed. error code is "));
}

SsErrorCode CSsQORAdapter::RegisterMsgCallback(const QorChannelParam& stParam) {
    return SetMsgCallbacks(stParam, QORMessageCallbackFun);
}

SsErrorCode CSsQORAdapter::DeRegisterMsgCallback(const QorChannelParam& stParam) {
    return SetMsgCallbacks(stParam, nullptr);
}

std::uint8_t* CSsQORAdapter::GetPtrCallback(QOR_V_UserId uiUserID, std::uint32_t dwSize) {
    constexpr const char* kError = "E== CSsQORAdapter, GetPtrCallback === ";
    QorChannelParam* pParam = QorChannelParam::FromUserId(uiUserID);
    if (!pParam) return SS_FAIL(nullptr, kError << "uiUserID is 0");
    if (dwSize == 0) return SS_FAIL(nullptr, kError << "pSize is null.");

    // The slot stays the property of the frame data; the engine only gets a pointer to its buffer.
    SsBmpData* pSlot = pParam->pFrameData->GetFrameToInsert();
    if (!pSlot || !pSlot->pBuffer) {
        return SS_FAIL(nullptr, kError << "pCurrentFrameBuffer or pBuffer is null. pSize = " << dwSize);
    }
    // A slot of exactly the requested size will do: with 1000 bytes, a request for 1000 is served
    // and one for 1001 is refused. A refusal for size also sends the owner a key frame request,
    // which the other refusals do not.
    if (dwSize > pSlot->size) {
        SS_ERROR(kError << "more buffer size is needed. pSize = " << dwSize << "dwSize = " << pSlot->size);
        TellOwner(uiUserID, DECODE_MSG_TYPE_IDR_REQUEST);
        return nullptr;
    }
    // Noted only after all the refusals, so a failed request leaves the previously noted slot in
    // place.
    pParam->pCurrentFrameBuffer = pSlot;
    if (pSlot->uiBmpWidth == 0 || pSlot->uiBmpHeight == 0) {
        MC_TRACE(MC_TRACE_ERROR, "[O]",
                 "CSsQORAdapter, GetPtrCallback === get pointer callback Error. pSize = "
                     << pSlot->size << ", width = " << pSlot->uiBmpWidth
                     << ", height = " << pSlot->uiBmpHeight);
    }
    return pSlot->pBuffer;
}

void CSsQORAdapter::QORMessageCallbackFun(QOR_V_UserId uiUserID, QOR_V_Message eMsg, const void* pMsgData) {
    // A size change or freeze that comes without data is not dereferenced. It drops to the last
    // branch, where MessageName has no case for it and gives its number.
    if (eMsg == QOR_V_MSG_DECODE_SIZE_CHANGED && pMsgData) {
        OnSizeChanged(uiUserID, *static_cast<const QOR_V_PictureSize*>(pMsgData));
    } else if (eMsg == QOR_V_MSG_IDR_RECIEVE) {
        if (TellOwner(uiUserID, DECODE_MSG_TYPE_IDR_RECIEVE))
            SS_INFO(kMessageLine << "QOR_V_MSG_IDR_RECIEVE.");
    } else if (eMsg == QOR_V_MSG_DECODE_FREEZE && pMsgData) {
        SS_INFO(kMessageLine << "QOR_V_MSG_DECODE_FREEZE, uiUserID: " << uiUserID
                             << ",uiTimeDiff:" << *static_cast<const std::uint32_t*>(pMsgData));
    } else {
        SS_INFO(kMessageLine << MessageName(eMsg) << ", uiUserID: " << uiUserID);
    }
}
