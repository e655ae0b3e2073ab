#include "media/codec/decoder.h"

#include "media/frame_data.h"
#include "platform/win32/clock.h"
#include "util/failure_text.h"
#include "util/frame_check.h"
#include "util/log.h"

namespace {

constexpr std::uint32_t kBlackCheckIntervalMs = 1000;

// One watch serves all the decoders of the process. A black picture is reported, never dropped.
void WatchForBlack(const SsBmpData& stFrame) {
    static std::atomic<std::uint32_t> s_dwLastCheck = 0;
    if (stFrame.time - s_dwLastCheck < kBlackCheckIntervalMs) return;
    s_dwLastCheck = stFrame.time;
    if (!IsFrameBlack(stFrame)) return;

    MC_Text_Stream text(SS_FAILURE_TEXT_CAPACITY, SS_FAILURE_TEXT_GROWTH);
    text << "=== CSsDecoder::SetDecFrame, Black Detected! " << stFrame.uiBmpWidth << "*"
         << stFrame.uiBmpHeight << ", Format:" << SS_LAYOUT_COLOR_LOW;
    SsSetFailureText(text.c_str());
    MC_TRACE(MC_TRACE_ERROR, "[O]", text.c_str());
}

}  // namespace

SsErrorCode CSsDecoder::SetDecFrame(std::uint32_t dwWidth, std::uint32_t dwHeight, SsBmpData* pSlot,
                                    SsFrameBuffer::CSsFrameData* pFrameData) {
    pSlot->uiBmpWidth = dwWidth;
    pSlot->uiBmpHeight = dwHeight;
    pSlot->colorformat = SS_COLOR_BGRX;
    pSlot->uiBitCount = SS_BIT_COUNT;
    pSlot->iLineOffset = static_cast<std::int32_t>(dwWidth * SS_BYTES_PER_PIXEL);
    pSlot->time = timeGetTime();
    WatchForBlack(*pSlot);

    const SsErrorCode iRet = pFrameData->SetFrameReady(pSlot);
    if (iRet != VC_OK) {
        MC_TRACE(MC_TRACE_ERROR, SS_TAG_CD,
                 "CSsDecoder::SetDecFrame, set frame failed. error code is: " << iRet);
    }
    return iRet;
}

SsErrorCode CSsDecoder::CallBackDecodeMsg(SsDecodeMsgType eMsg) {
    if (m_uiCallBackUserID != 0 && m_pfnCallBack) {
        m_pfnCallBack(m_uiCallBackUserID, eMsg, nullptr);
    } else {
        SS_ERROR("CSsDecoder::CallBackDecodeMsg, callback failed. m_uiCallBackUserID: "
                 << m_uiCallBackUserID
                 << ", m_DecodeCallBack:" << reinterpret_cast<const void*>(m_pfnCallBack));
    }
    return VC_OK;
}
