#include <algorithm>

#include "component/services/picture_units.h"
#include "media/codec/encoder_qor.h"
#include "media/codec/qor_support.h"

namespace {

constexpr std::uint32_t kMaxFrameRate = 30;
constexpr std::uint32_t kMinFrameRate = 1;
constexpr std::uint32_t kKeyFrameInterval = 1000;

constexpr SsStepSequence kStart{"[SHAR][ENST]", 8};
constexpr QorStep kOpenSteps[] = {
    {2, "create qor capture", CSsQORAdapter::CaptureOpen, CSsQORAdapter::CaptureClose},
    {3, "create qor encoder(rtp-rtcp)", CSsQORAdapter::EncoderOpen, CSsQORAdapter::EncoderClose},
    {4, "create qor decoder(rtcp-only)", CSsQORAdapter::DecoderOpen, CSsQORAdapter::DecoderClose},
    {5, "connect encoder with decoder", CSsQORAdapter::CodecConnect, CSsQORAdapter::CodecDisconnect},
    {6, "start qor capture", CSsQORAdapter::CaptureStart, CSsQORAdapter::CaptureStop},
};
constexpr QorStep kRunSteps[] = {
    {7, nullptr, CSsQORAdapter::EncoderStart, CSsQORAdapter::EncoderStop},
    {8, nullptr, CSsQORAdapter::DecoderStart},
};

constexpr SsStepSequence kStop{"[SHAR][ENSP]", 7};
constexpr QorStep kStopSteps[] = {
    {1, "stop qor capture", CSsQORAdapter::CaptureStop},
    {2, "stop qor encoder(rtp-rtcp)", CSsQORAdapter::EncoderStop},
    {3, "stop qor decoder(rtcp-only)", CSsQORAdapter::DecoderStop},
    {4, "disconnect encoder with decoder", CSsQORAdapter::CodecDisconnect},
    {5, "destory qor encoder(rtp-rtcp)", CSsQORAdapter::EncoderClose},
    {6, "destory qor decoder(rtcp-only)", CSsQORAdapter::DecoderClose},
    {7, "destory qor capture", CSsQORAdapter::CaptureClose},
};

// The first and the last step of opening and of stopping concern the capture.
constexpr std::span<const QorStep> WithoutCapture(std::span<const QorStep> aSteps) {
    return aSteps.subspan(1, aSteps.size() - 2);
}

// How many pictures of this size the peers can decode in a second.
std::uint32_t DecodableFrameRate(const SsCodecInfo& stRemote, const SsArsInfo& stArs) {
    const std::uint64_t ullUnits = QorCodecOf(stRemote.eType) == QOR_CODEC_H264
                                       ? SsCountMacroblocks(stArs.dwWidth, stArs.dwHeight)
                                       : SsCountPaddedPixels(stArs.dwWidth, stArs.dwHeight);
    return ullUnits == 0 ? 0 : static_cast<std::uint32_t>(stRemote.dwMMBPS / ullUnits);
}

}  // namespace

CSsEncoderQor::~CSsEncoderQor() {
    EndChannels();
}

SsErrorCode CSsEncoderQor::Init(const SsCameraCapInfo* pCapInfo, const SsEncodeParams* pParams,
                                SsFrameBuffer::CSsFrameData* pFrameData, CSsDispatcher* pDispatcher,
                                std::uint32_t /*MyNodeID*/) {
    EndChannels();
    if (!pFrameData || !pParams || !pDispatcher) {
        return SS_FAIL(SS_ERR_ENGINE_STEP, "E== CSsEncoderQor::Init, the pFrameData is invalid.");
    }
    const SsArsInfo& stArs = pParams->stArsInfo;
    if (stArs.dwWidth == 0 || stArs.dwHeight == 0) {
        return SS_FAIL(SS_ERR_ENGINE_STEP, "E== CSsEncoderQor::Init, the pFrameData is invalid. dwWidth = "
                                               << stArs.dwWidth << ", dwHeight = " << stArs.dwHeight
                                               << ", dwBitCount = " << SS_BIT_COUNT);
    }
    const SsCodecType eType = pParams->stCodecInfo ? pParams->stCodecInfo->eType : SS_CODEC_NONE;
    if (!QorCodecOf(eType)) {
        return SS_FAIL(SS_ERR_ENGINE_STEP,
                       "E== CSsEncoderQor::Init, the codec type(" << eType << ") is invalid.");
    }
    SS_TRY(FillRecord(*pParams, eType, SsRoundDownToEven(stArs.dwWidth), SsRoundDownToEven(stArs.dwHeight),
                      DecodableFrameRate(*pParams->stCodecInfo, stArs), pDispatcher));
    m_stQORParam.pFrameData = pFrameData;
    m_stQORParam.pAppCallback = pParams->pfnAppCallback;
    m_stQORParam.hCapture = pCapInfo ? pCapInfo->hCapture : nullptr;
    m_stQORParam.bExternalCapHandle = pCapInfo != nullptr;

    if (!QorRunSteps(kStart, kOpenSteps, m_stQORParam)) return AbandonStart();
    SS_TRY_LOG(EncodeStart(), "E== CSsEncoderQor::Init, Call EncodeStart failed!  ret:");
    SS_STEP_NULL(kStart, 8, "start qor decoder(rtcp-only)");
    return VC_OK;
}

SsErrorCode CSsEncoderQor::InitEx(const SsCameraCapInfo* pCapInfo, const SsEncodeParams* pParams,
                                  CSsDispatcher* pDispatcher) {
    EndChannels();
    if (!pCapInfo || !pParams || !pParams->stCodecInfo || !pDispatcher) {
        return SS_FAIL(SS_ERR_ENGINE_STEP, "E== CSsEncoderQor::InitEx, a parameter is missing.");
    }
    SS_TRY(FillRecord(*pParams, SS_CODEC_RTP_H265, pCapInfo->dwWidth, pCapInfo->dwHeight,
                      pCapInfo->dwFrameRate, pDispatcher));
    m_stQORParam.hCapture = pCapInfo->hCapture;
    m_stQORParam.bExternalCapHandle = true;
    return QorRunSteps(kStart, WithoutCapture(kOpenSteps), m_stQORParam) ? VC_OK : AbandonStart();
}

SsErrorCode CSsEncoderQor::EncodeStart() {
    SsTraceScope scope("CSsEncoderQor::EncodeStart()");
    if (QorRunSteps(kStart, kRunSteps, m_stQORParam)) return scope.Return(VC_OK, " iRet: ");
    QorUndoSteps(kOpenSteps, m_stQORParam);
    return scope.Return(AbandonStart(), " iRet: ");
}

SsErrorCode CSsEncoderQor::Uninit() {
    if (!QorRunSteps(kStop, kStopSteps, m_stQORParam)) return SS_ERR_CODEC_STEP;
    ClearCounters();
    return VC_OK;
}

SsErrorCode CSsEncoderQor::UninitEx() {
    if (!QorRunSteps(kStop, WithoutCapture(kStopSteps), m_stQORParam)) return SS_ERR_CODEC_STEP;
    ClearCounters();
    return VC_OK;
}

SsErrorCode CSsEncoderQor::FillRecord(const SsEncodeParams& stParams, SsCodecType eType,
                                      std::uint32_t dwWidth, std::uint32_t dwHeight,
                                      std::uint32_t dwFrameRate, CSsDispatcher* pDispatcher) {
    if (dwFrameRate == 0) return SS_FAIL(SS_ERR_ENGINE_STEP, "==E CSsEncoderQor::Init, dwFrameRate is 0.");
    const SsCodecInfo& stRemote = *stParams.stCodecInfo;
    m_eCodecType = eType;
    m_stQORParam = {
        .eEncChannelType = QOR_V_CHANNEL_RTP_RTCP,
        .eEncodeType = *QorCodecOf(eType),
        .uiFrameRate = std::min(dwFrameRate, kMaxFrameRate),
        .uiMinFrameRate = kMinFrameRate,
        .uiBitRate = stParams.dwBitRate,
        .uiMinBitRate = stParams.stArsInfo.dwMinBitRate,
        .uiMaxBitRate = stParams.dwBitRate,
        .uiWidth = dwWidth,
        .uiHeight = dwHeight,
        .uiSendPT = stRemote.ucPT,
        .uiBasicParamWord41 = kKeyFrameInterval,
        .uiPacketSize = QOR_DEFAULT_PACKET_SIZE,
        .dwShareStrategy = stParams.dwShareStrategy,
        .uiSccHierarchical = stRemote.ucSVCLevel,
        .pfnEncPacketOuputCallback = EncoderOutputProc,
        .eDecChannelType = QOR_V_CHANNEL_RTCP_ONLY,
        .uiTmmbrMax = stParams.dwBitRate,
        .uiTmmbrMin = stParams.stArsInfo.dwMinBitRate,
        .pfnMsgCallback = m_pfnCallBack,
        .ullCallbackUser = m_uiCallBackUserID,
        .pDispatcher = pDispatcher,
        .pEncoderOwner = this,
    };
    QorSetLossProtection(stRemote, m_stQORParam);
    SetTransformSkip(stParams.dwDctSkip);
    LogParams(stRemote);
    return VC_OK;
}

void CSsEncoderQor::LogParams(const SsCodecInfo& stRemote) const {
    const QorChannelParam& st = m_stQORParam;
    SS_STEP(kStart, 1, "init params",
            "width:" << st.uiWidth << ", height:" << st.uiHeight << ", bit count:" << SS_BIT_COUNT
                     << ", encode type:" << st.eEncodeType << ", send pt:" << st.uiSendPT
                     << ", MMBPS:" << stRemote.dwMMBPS << ", MFS:" << stRemote.dwMFS
                     << ", fec:" << stRemote.ucSecVersion << ", anti-netloss flag:" << stRemote.ucNetworkFlag
                     << ", HARQ extension header id:" << stRemote.ucHaqHeadID
                     << ", min framerate:" << st.uiMinFrameRate << ", frame rate:" << st.uiFrameRate
                     << ", min bitrate:" << st.uiMinBitRate << ", max bitrate:" << st.uiMaxBitRate
                     << ", bitrate:" << st.uiBitRate << ", HARQ id:" << st.uiHarqId << ", anti-netloss type:"
                     << st.uiAntiLossType << ", transform skip:" << st.bTransformSkip
                     << ", scc quality level:" << st.uiSccQualityLevel << ", scc hierarchical:"
                     << st.uiSccHierarchical << ", dwShareStrategy:" << st.dwShareStrategy);
}

// The step that failed, or an undo that failed too, may have left something open.
SsErrorCode CSsEncoderQor::AbandonStart() {
    CSsQORAdapter::DropChannels(m_stQORParam);
    return SS_ERR_CODEC_STEP;
}

// In good order where the engine allows it, but whatever it answers.
void CSsEncoderQor::EndChannels() {
    if (m_stQORParam.stQOREncoder.hEncChannel) Uninit();
    CSsQORAdapter::DropChannels(m_stQORParam);
}
