#include "media/codec/encoder_qor.h"

#include "media/codec/qor_support.h"
#include "platform/rtcp/rtcp_packet.h"
#include "util/system.h"

namespace {

constexpr std::uint32_t kSccQualityFine = 3;
constexpr std::uint32_t kSccQualityFast = 4;

// What the fine level needs when transforms may be skipped as well.
constexpr std::int32_t kFineCores = 4;
constexpr std::int32_t kFineThreads = 8;

constexpr std::uint32_t kAnyStream = 0;
constexpr std::uint32_t kTmmbrUnit = 1024;  // bit/s

SsReportedCodec ReportedCodecOf(SsCodecType eType) {
    if (eType == SS_CODEC_RTP_H265) return SS_REPORTED_CODEC_H265;
    if (eType == SS_CODEC_RTP_SCC) return SS_REPORTED_CODEC_SCC;
    return QorCodecOf(eType) == QOR_CODEC_H264 ? SS_REPORTED_CODEC_H264 : SS_REPORTED_CODEC_OTHER;
}

}  // namespace

std::uint32_t CSsEncoderQor::GetSccQualityLevel(std::uint32_t bDctSkip) {
    if (bDctSkip != 1) return kSccQualityFine;
    const bool bStrong =
        System::GetCpuCoreCount() >= kFineCores && System::GetCpuThreadCount() >= kFineThreads;
    return bStrong ? kSccQualityFine : kSccQualityFast;
}

void CSsEncoderQor::SetTransformSkip(std::uint32_t bDctSkip) {
    const bool bSmooth = m_stQORParam.dwShareStrategy == SS_STRATEGY_SMOOTHNESS;
    m_stQORParam.bTransformSkip = bDctSkip;
    m_stQORParam.uiSccQualityLevel = bSmooth ? kSccQualityFast : GetSccQualityLevel(bDctSkip);
}

// Reaches the engine only when something has changed.
void CSsEncoderQor::ApplyContent(SsEncodeContent eContent, std::uint32_t bDctSkip) {
    if (m_stQORParam.dwShareStrategy == SS_STRATEGY_SMOOTHNESS) eContent = SS_CONTENT_STILL;
    if (bDctSkip == m_stQORParam.bTransformSkip && eContent == m_stQORParam.uiEncodeMode) return;
    m_stQORParam.uiEncodeMode = eContent;
    SetTransformSkip(bDctSkip);
    const SsErrorCode iRet = CSsQORAdapter::EncoderSetH265Params(m_stQORParam);
    SS_INFO("=== CSsEncoderQor::EncodeFrame, Dct Skip: "
            << bDctSkip << ", quality level: " << m_stQORParam.uiSccQualityLevel << ", ret: " << iRet);
}

SsErrorCode CSsEncoderQor::EncodeFrame(const SsBmpData* pBmpData, std::uint32_t dwFrameType,
                                       const SsEncodeRegion* /*pChanged*/, const SsEncodeRegion* /*pBounds*/,
                                       std::uint32_t /*dwQuality*/, SsEncodeContent eContent,
                                       std::uint32_t bDctSkip) {
    if (!pBmpData) {
        SS_ERROR("==> CSsEncoderQor::EncodeFrame, pBmpData is NULL.");
        return m_stCounters.stFrames.Count(SS_ERR_ENGINE_STEP);
    }
    if (dwFrameType != 0) CSsQORAdapter::EncoderForceKeyFrame(m_stQORParam);
    ApplyContent(eContent, bDctSkip);

    QOR_V_Image stPicture{
        .format = QOR_V_IMAGE_BGRX,
        .width = SsRoundDownToEven(pBmpData->uiBmpWidth),
        .height = SsRoundDownToEven(pBmpData->uiBmpHeight),
        .pixels = pBmpData->pBuffer,
    };
    stPicture.size = SsLineOffsetOf(stPicture.width, pBmpData->uiBitCount) * stPicture.height;
    return m_stCounters.stFrames.Count(CSsQORAdapter::CaptureInput(m_stQORParam, stPicture));
}

void CSsEncoderQor::EncoderOutputProc(QOR_V_UserId uiUserID, bool isRtcp, const std::uint8_t* packet,
                                      std::uint32_t dwLen, bool isKeyFrame) {
    if (!packet || dwLen == 0) return SS_ERROR("E== EncoderOutputProc [Share] packet is NULL OR ZeroLen");
    const QorChannelParam* pstQORParams = QorChannelParam::FromUserId(uiUserID);
    if (!pstQORParams) return SS_ERROR("E== EncoderOutputProc [Share] pstQORParams is NULL.");

    CSsEncoderQor& owner = *pstQORParams->pEncoderOwner;
    const SsErrorCode iRet =
        isRtcp ? owner.DispatchRtcpPacket(packet, dwLen) : owner.DispatchRtpPacket(packet, dwLen);
    SS_DETAIL("=== EncoderOutputProc [Share] isRtcp:" << isRtcp << ", len:" << dwLen
                                                      << ", isKeyFrame:" << isKeyFrame << ", ret:" << iRet);
}

SsErrorCode CSsEncoderQor::DispatchRtpPacket(const std::uint8_t* pPacket, std::uint32_t dwLen) {
    return m_stCounters.stRtp.Count(QorDispatch<CSsDataRtp>(m_stQORParam, pPacket, dwLen));
}

SsErrorCode CSsEncoderQor::DispatchRtcpPacket(const std::uint8_t* pPacket, std::uint32_t dwLen) {
    return m_stCounters.stRtcp.Count(QorDispatch<CSsDataRtcp>(m_stQORParam, pPacket, dwLen));
}

SsErrorCode CSsEncoderQor::DecodeRTCP(const std::uint8_t* pData, std::uint32_t dwLen) {
    if (!pData || dwLen == 0) {
        return SS_FAIL(SS_ERR_ENGINE_STEP, "CSsEncoderQor::DecodeRTCP, pData is NULL or dwLen is 0.");
    }
    RtcpParseInfo stInfo;
    if (CRtcpPacket(kAnyStream).Parse(pData, dwLen, &stInfo) == RTCP_PARSE_TMMBR) {
        const std::uint32_t dwTmmbr = stInfo.max_bit_rate / kTmmbrUnit;
        SS_INFO("CSsEncoderQor::DecodeRTCP, recv tmmbr = " << dwTmmbr
                                                           << ", overhead = " << stInfo.measured_overhead);
        if (m_stQORParam.pAppCallback) {
            m_stQORParam.pAppCallback(SS_NOTIFY_CLASS_ADJUST, SS_ADJUST_BIT_RATE, 0, dwTmmbr, nullptr, 0);
        }
    }
    return CSsQORAdapter::DecoderInput(m_stQORParam, pData, dwLen, true);
}

SsErrorCode CSsEncoderQor::SetEncodeMaxFramerate(std::uint32_t uiMaxFramerate) {
    if (uiMaxFramerate == 0) {
        return SS_FAIL(SS_ERR_ENGINE_STEP,
                       "CSsEncoderQor::SetEncodeMaxFramerate, uiMaxFramerate(0) cann't less than 1.");
    }
    m_stQORParam.uiFrameRate = uiMaxFramerate;
    const SsErrorCode iRet = CSsQORAdapter::EncoderSetBasicParams(m_stQORParam);
    SS_INFO("CSsEncoderQor::SetEncodeMaxFramerate, [CPU] uiMaxFramerate = " << uiMaxFramerate);
    return iRet;
}

SsErrorCode CSsEncoderQor::SetRedistributedTmmbr(std::uint32_t tmmbr) {
    m_stQORParam.uiDecTmmbr = tmmbr;
    return SS_CHECK(CSsQORAdapter::DecoderSetDataTmmbr(m_stQORParam),
                    "E== CSsEncoderQor::SetRedistributedTmmbr failed, ret = ");
}

SsErrorCode CSsEncoderQor::GetEncQosStatistics(SsQosCodecInfo* pInfo) {
    if (!pInfo) {
        return SS_FAIL(SS_ERR_NO_RECORD, "E== CSsEncoderQor::GetEncQosStatistics, stQosCodecInfo is null.");
    }
    QOR_V_EncoderStatistics stEncode;
    QOR_V_SendStatistics stSend;
    SS_TRY_LOG(CSsQORAdapter::EncoderGetChnStatisInfo(m_stQORParam, stEncode, stSend),
               "E== CSsEncoderQor::GetEncQosStatistics, get encoder qos statistics failed. error code is: ");
    *pInfo = {
        .dwWidth = stEncode.width,
        .dwHeight = stEncode.height,
        .dwFrameRate = stEncode.frame_rate,
        .ullCodeRate = stEncode.bit_rate,
        .dwCodecType = ReportedCodecOf(m_eCodecType),
        .bIsSender = true,
        .fLossRate = stSend.fPktLoss,
        .dwLoopDelay = stSend.uiRTT,
        .dwJitter = stSend.uiJitter,
    };
    return VC_OK;
}
