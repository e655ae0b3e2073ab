#include <utility>

#include "media/codec/decoder_qor.h"
#include "media/codec/qor_support.h"

namespace {

constexpr SsStepSequence kStart{"[SHVI][DEST]", 6};
constexpr QorStep kStartSteps[] = {
    {2, "create qor encoder(rtcp-only)", CSsQORAdapter::EncoderOpen, CSsQORAdapter::EncoderClose},
    {3, "create qor decoder(rtp-rtcp)", CSsQORAdapter::DecoderOpen, CSsQORAdapter::DecoderClose},
    {4, "connect encoder with decoder", CSsQORAdapter::CodecConnect, CSsQORAdapter::CodecDisconnect},
    {5, "start qor encoder(rtcp-only)", CSsQORAdapter::EncoderStart, CSsQORAdapter::EncoderStop},
    {6, "start qor decoder(rtp-rtcp)", CSsQORAdapter::DecoderStart},
};

constexpr SsStepSequence kStop{"[SHVI][DESP]", 5};
constexpr QorStep kStopSteps[] = {
    {1, "stop qor decoder(rtp-rtcp)", CSsQORAdapter::DecoderStop},
    {2, "stop qor encoder(rtcp-only)", CSsQORAdapter::EncoderStop},
    {3, "disconnect encoder with decoder", CSsQORAdapter::CodecDisconnect},
    {4, "destory qor encoder(rtcp-only)", CSsQORAdapter::EncoderClose},
    {5, "destory qor decoder(rtp-rtcp)", CSsQORAdapter::DecoderClose},
};

void LogParams(const QorChannelParam& st, const std::vector<SsCodecInfo>& aCodecInfo) {
    SS_STEP(kStart, 1, "init params",
            "pFrameData:" << st.pFrameData << ", pDispatcher:" << st.pDispatcher
                          << ", min bitrate:" << st.uiTmmbrMin << ", max bitrate:" << st.uiTmmbrMax
                          << ", width:" << st.uiDecMaxWidth << ", height:" << st.uiDecMaxHeight
                          << ", dering:" << st.uiDering);
    for (std::size_t nIndex = 0; nIndex < aCodecInfo.size(); ++nIndex) {
        const SsCodecInfo& stCodec = aCodecInfo[nIndex];
        SS_STEP(kStart, 1, "init params",
                "decoder num:" << nIndex << ", codec type:" << stCodec.eType << ", MFS:" << stCodec.dwMFS
                               << ", MBPS:" << stCodec.dwMMBPS << ", pt:" << stCodec.ucPT << ", fec:"
                               << stCodec.ucSecVersion << ", anti-netloss flag:" << stCodec.ucNetworkFlag
                               << ", svc level:" << stCodec.ucSVCLevel
                               << ", HARQ extension header id:" << stCodec.ucHaqHeadID);
    }
}

}  // namespace

CSsDecoderQor::~CSsDecoderQor() {
    EndChannels();
}

SsErrorCode CSsDecoderQor::Init(const SsDecodeParams* pParams, SsFrameBuffer::CSsFrameData* pFrameData,
                                CSsDispatcher* pDispatcher) {
    EndChannels();
    if (!pParams || !pFrameData) {
        return SS_FAIL(SS_ERR_ENGINE_STEP, "E== CSsDecoderQor::Init, a parameter is missing.");
    }
    m_stQORParam = {
        .eEncChannelType = QOR_V_CHANNEL_RTCP_ONLY,
        .pfnEncPacketOuputCallback = EncoderOutputDataCallback,
        .eDecChannelType = QOR_V_CHANNEL_RTP_RTCP,
        .uiDecMaxWidth = pParams->dwWidth,
        .uiDecMaxHeight = pParams->dwHeight,
        .uiDecMaxBitRate = pParams->stArsInfo.dwMaxBitRate,
        .uiDering = pParams->bDering,
        .pfnDecOutputCallback = DecoderOutputDataCallback,
        .uiTmmbrMax = pParams->stArsInfo.dwMaxBitRate,
        .uiTmmbrMin = pParams->stArsInfo.dwMinBitRate,
        .pfnMsgCallback = m_pfnCallBack,
        .ullCallbackUser = m_uiCallBackUserID,
        .pFrameData = pFrameData,
        .pDispatcher = pDispatcher,
        .pDecoderOwner = this,
    };
    LogParams(m_stQORParam, pParams->aCodecInfo);
    OfferCodecs(pParams->aCodecInfo);

    if (QorRunSteps(kStart, kStartSteps, m_stQORParam)) return VC_OK;
    // The step that failed, or an undo that failed too, may have left something open.
    CSsQORAdapter::DropChannels(m_stQORParam);
    return SS_ERR_ENGINE_STEP;
}

// The last H.265 entry that is kept decides on the loss protection; without one, the first entry does.
void CSsDecoderQor::OfferCodecs(const std::vector<SsCodecInfo>& aCodecInfo) {
    SsCodecInfo stChosen = aCodecInfo.empty() ? SsCodecInfo{} : aCodecInfo.front();
    std::uint16_t& usKept = m_stQORParam.usDecPayloadNum;
    for (const SsCodecInfo& stCodec : aCodecInfo) {
        const std::optional<QorCodecType> eDecType = QorCodecOf(stCodec.eType);
        if (!eDecType) {
            SS_WARN("W== CSsDecoderQor::Init() the codec type(" << stCodec.eType << ") is invalid.");
        } else if (usKept < QorChannelParam::kMaxDecPayloads) {
            m_stQORParam.ausDecPT[usKept] = stCodec.ucPT;
            m_stQORParam.aeDecType[usKept] = *eDecType;
            ++usKept;
            if (eDecType == QOR_CODEC_H265) stChosen = stCodec;
        }
    }
    QorSetLossProtection(stChosen, m_stQORParam);
}

SsErrorCode CSsDecoderQor::Uninit() {
    if (!QorRunSteps(kStop, kStopSteps, m_stQORParam)) return SS_ERR_ENGINE_STEP;
    SsBmpData* pSlot = std::exchange(m_stQORParam.pCurrentFrameBuffer, nullptr);
    if (!pSlot || !pSlot->pBuffer) return SS_ERR_INVALIDPARAM;
    if (SetDecFrame(pSlot->uiBmpWidth, pSlot->uiBmpHeight, pSlot, m_stQORParam.pFrameData) != VC_OK) {
        return SS_ERR_DECODER_CHANNEL;
    }
    ClearCounters();
    return VC_OK;
}

// In good order where the engine allows it, but whatever it answers.
void CSsDecoderQor::EndChannels() {
    if (m_stQORParam.stQOREncoder.hEncChannel) Uninit();
    CSsQORAdapter::DropChannels(m_stQORParam);
}
