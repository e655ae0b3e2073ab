#include "media/codec/qor_support.h"

namespace {

// Bits of SsCodecInfo::ucNetworkFlag.
constexpr std::uint8_t kNetworkHarq = 1 << 0;
constexpr std::uint8_t kNetworkAntiLoss = 1 << 1;

// Bits of SsCodecInfo::ucSecVersion.
constexpr std::uint8_t kFec1 = 1 << 0;
constexpr std::uint8_t kFec2 = 1 << 1;
constexpr std::uint8_t kFec3 = 1 << 2;

QorAntiLossType AntiLossTypeOf(const SsCodecInfo& stCodec) {
    if (stCodec.ucNetworkFlag & kNetworkAntiLoss) return QOR_ANTI_LOSS_NETWORK;
    if (stCodec.ucSecVersion & kFec3) return QOR_ANTI_LOSS_FEC_3;
    if (stCodec.ucSecVersion & kFec2) return QOR_ANTI_LOSS_FEC_2;
    if (stCodec.ucSecVersion & kFec1) return QOR_ANTI_LOSS_FEC_1;
    return QOR_ANTI_LOSS_FEC_3;
}

SsErrorCode RunStep(const SsStepSequence& stSequence, const QorStep& stStep, QorChannelParam& stParam) {
    if (!stStep.szText) return stStep.pfnRun(stParam);
    return SS_STEP_CALL(stSequence, stStep.dwNumber, stStep.szText, stStep.pfnRun(stParam), "");
}

}  // namespace

bool QorRunSteps(const SsStepSequence& stSequence, std::span<const QorStep> aSteps,
                 QorChannelParam& stParam) {
    for (std::size_t nDone = 0; nDone < aSteps.size(); ++nDone) {
        if (RunStep(stSequence, aSteps[nDone], stParam) == VC_OK) continue;
        QorUndoSteps(aSteps.first(nDone), stParam);
        return false;
    }
    return true;
}

void QorUndoSteps(std::span<const QorStep> aSteps, QorChannelParam& stParam) {
    for (auto pStep = aSteps.rbegin(); pStep != aSteps.rend(); ++pStep) {
        if (pStep->pfnUndo) pStep->pfnUndo(stParam);
    }
}

std::optional<QorCodecType> QorCodecOf(SsCodecType eType) {
    if (eType == SS_CODEC_RTP_H264_BP || eType == SS_CODEC_RTP_H264_HP) return QOR_CODEC_H264;
    if (eType == SS_CODEC_RTP_H265 || eType == SS_CODEC_RTP_SCC) return QOR_CODEC_H265;
    return std::nullopt;
}

void QorSetLossProtection(const SsCodecInfo& stCodec, QorChannelParam& stParam) {
    stParam.uiHarqId = stCodec.ucNetworkFlag & kNetworkHarq ? stCodec.ucHaqHeadID : 0;
    stParam.uiAntiLossType = AntiLossTypeOf(stCodec);
}
