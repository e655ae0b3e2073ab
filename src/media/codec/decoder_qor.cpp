#include "media/codec/decoder_qor.h"

#include "media/codec/qor_support.h"
#include "session/pdu_buffer.h"

namespace {

// A type that is neither counts as RTCP.
bool IsRtcp(std::uint32_t eType) {
    if (SsIsRtp(eType)) return false;
    if (!SsIsRtcp(eType)) {
        SS_ERROR("E== CSsDecoderQor::DecodeFrame, package type error. current package type is: " << eType);
    }
    return true;
}

SsReportedCodec ReportedCodecOf(QOR_V_StreamType eType) {
    if (eType == QOR_V_STREAM_H264) return SS_REPORTED_CODEC_H264;
    return eType == QOR_V_STREAM_H265 ? SS_REPORTED_CODEC_SCC : SS_REPORTED_CODEC_OTHER;
}

}  // namespace

SsErrorCode CSsDecoderQor::DecodeFrame(const SsPduEntry* pPdu) {
    if (!pPdu || !pPdu->pBuffer) return SS_ERR_INVALIDPARAM;
    const bool bIsRTCP = IsRtcp(pPdu->eType);
    const SsErrorCode iRet =
        SS_CHECK(CSsQORAdapter::DecoderInput(m_stQORParam, pPdu->pBuffer.get(), pPdu->dwSize, bIsRTCP),
                 "E== CSsDecoderQor::DecodeFrame, input binary code stream failed, ret : ");
    return (bIsRTCP ? m_stCounters.stRtcp : m_stCounters.stRtp).Count(iRet);
}

void CSsDecoderQor::DecoderOutputDataCallback(QOR_V_UserId uiUserID, std::uint32_t dwPictureID,
                                              const QOR_V_Image* pPicture) {
    if (!pPicture) return SS_ERROR("E== CSsDecoderQor::DecoderOutputDataCallback, data is null");
    const QorChannelParam& stParam = *QorChannelParam::FromUserId(uiUserID);
    SsBmpData* pSlot = stParam.pCurrentFrameBuffer;
    if (!pSlot || !pSlot->pBuffer) return;

    SS_DETAIL("=== CSsDecoderQor::DecoderOutputDataCallback, id: "
              << dwPictureID << ", format: " << pPicture->format << ", width: " << pPicture->width
              << ", height: " << pPicture->height);
    if (pPicture->size > pSlot->size || pPicture->width > stParam.uiDecMaxWidth ||
        pPicture->height > stParam.uiDecMaxHeight) {
        return SS_ERROR("E== CSsDecoderQor::DecoderOutputDataCallback, size error. signal width: "
                        << stParam.uiDecMaxWidth << ", height: " << stParam.uiDecMaxHeight
                        << ", len: " << pSlot->size);
    }
    if (SetDecFrame(pPicture->width, pPicture->height, pSlot, stParam.pFrameData) == VC_OK) {
        ++stParam.pDecoderOwner->m_stCounters.stFrames.dwSuccess;
    }
}

void CSsDecoderQor::EncoderOutputDataCallback(QOR_V_UserId uiUserID, bool /*isRtcp*/,
                                              const std::uint8_t* packet, std::uint32_t dwLen,
                                              bool /*isKeyFrame*/) {
    if (!packet || dwLen == 0) return;
    const SsErrorCode iRet = QorDispatch<CSsDataRtcp>(*QorChannelParam::FromUserId(uiUserID), packet, dwLen);
    SS_DETAIL("=== CSsDecoderQor::EncoderOutputDataCallback, len: " << dwLen << ", ret: " << iRet);
}

SsErrorCode CSsDecoderQor::GetDecQosStatistics(SsQosCodecInfo* pInfo) {
    if (!pInfo) {
        return SS_FAIL(SS_ERR_NO_RECORD, "E== CSsDecoderQor::GetDecQosStatistics, stQosCodecInfo is null.");
    }
    QOR_V_RecvStatistics stRecv;
    SS_TRY_LOG(CSsQORAdapter::DecoderGetChnStatisInfo(m_stQORParam, stRecv),
               "E== CSsDecoderQor::GetDecQosStatistics, get decoder qos statistics failed. error code is: ");
    *pInfo = {
        .dwWidth = stRecv.width,
        .dwHeight = stRecv.height,
        .dwFrameRate = static_cast<std::uint32_t>(stRecv.frame_rate),
        .ullCodeRate = stRecv.bit_rate,
        .dwCodecType = ReportedCodecOf(stRecv.type),
        .bIsSender = false,
        .fLossRate = stRecv.fPktLoss,
        .dwLoopDelay = stRecv.uiRTT,
        .dwJitter = stRecv.uiJitter,
    };
    return VC_OK;
}

SsErrorCode CSsDecoderQor::SetRedistributedTmmbr(std::uint32_t tmmbr) {
    m_stQORParam.uiEncTmmbr = tmmbr;
    return SS_CHECK(CSsQORAdapter::EncoderSetDataTmmbr(m_stQORParam),
                    "E== CSsDecoderQor::SetRedistributedTmmbr failed, ret = ");
}
