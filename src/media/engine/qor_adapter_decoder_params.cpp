/*
 * Translates the decoder side of the record into the engine's parameter structures. DecoderOpen
 * applies the network, basic and static settings in that order, and CodecConnect adds the FIR
 * setting once the encoder is linked. The setters read the record without changing it, so they can
 * be called again after its values change.
 */
#include "media/engine/qor_call.h"

namespace {

constexpr std::uint32_t kH264MaxWidth = 1920;
// H.264 codes pictures in rows of 16 lines: 1080 lines need 68 rows, which makes 1088.
constexpr std::uint32_t kH264MaxHeight = 1088;
constexpr std::uint32_t kMaxJitterDelayMs = 2500;

// The one maximum bit rate that gets the basic quality level.
constexpr std::uint32_t kBasicBitRate = 1500;
constexpr std::uint32_t kBasicQuality = 0;
constexpr std::uint32_t kFullQuality = 3;

// Describes one entry of the payload table. H.265 takes its largest size from the record, and any
// other type is set up as H.264 with the fixed limits. The quality level depends on an exact
// match: a maximum bit rate of 1500 gives level 0, while 1499 and 1501 both give 3.
QOR_V_DecoderParams MakeDecoderParams(const QorChannelParam& stParam, std::size_t nEntry) {
    const bool bH265 = stParam.aeDecType[nEntry] == QOR_CODEC_H265;
    return {
        .codec = bH265 ? QOR_V_DECODER_H265_SCC : QOR_V_DECODER_H264,
        .payload_type = stParam.ausDecPT[nEntry],
        .max_width = bH265 ? stParam.uiDecMaxWidth : kH264MaxWidth,
        .max_height = bH265 ? stParam.uiDecMaxHeight : kH264MaxHeight,
        .quality_level = stParam.uiDecMaxBitRate == kBasicBitRate ? kBasicQuality : kFullQuality,
        .max_bit_rate = stParam.uiDecMaxBitRate,
        .min_tmmbr = stParam.uiTmmbrMin,
        .max_tmmbr = stParam.uiTmmbrMax,
        .anti_loss_type = stParam.uiAntiLossType,
    };
}

}  // namespace

SsErrorCode CSsQORAdapter::DecoderSetStaticParameters(const QorChannelParam& stParam) {
    return QorDecoderResult(QOR_CHECK(QOR_V_Decoder_SetChrParams(stParam.hDecChannel, &QOR_CHR_PARAMS),
                                      "QOR set chr parameters failed. error code is "));
}

SsErrorCode CSsQORAdapter::DecoderSetNetworkParameters(const QorChannelParam& stParam) {
    const QOR_V_StgParams stStg;
    // A refusal here is only logged; the jitter buffer below decides the result.
    QOR_CHECK(QOR_V_Decoder_SetSTGParam(stParam.hDecChannel, false, &stStg),
              "call QOR_V_Decoder_SetSTGParam failed. error code is ");
    const QOR_V_JitterBufferParams stJitterBuffer{.max_delay = kMaxJitterDelayMs};
    return QorDecoderResult(QOR_CHECK(QOR_V_Decoder_SetJBParam(stParam.hDecChannel, &stJitterBuffer),
                                      "call QOR_V_Decoder_SetJBParam. error code is "));
}

SsErrorCode CSsQORAdapter::DecoderSetFIRParams(const QorChannelParam& stParam) {
    // Checked here because this setter is also called outside DecoderOpen, where a channel has
    // just been created.
    if (!stParam.hDecChannel) return QOR_FAIL(SS_ERR_ENGINE_STEP, "pQORParam is null");
    return QorStepResult(QOR_CHECK(QOR_V_Decoder_SetFirParams(stParam.hDecChannel, true),
                                   " call QOR_V_Decoder_SetFirParams failed. error code is "));
}

SsErrorCode CSsQORAdapter::DecoderSetBasicParams(const QorChannelParam& stParam) {
    bool bAccepted = true;
    // The count must stay within the lengths of aeDecType and ausDecPT. With no entries nothing is
    // set and the result is a success.
    for (std::size_t nEntry = 0; nEntry < stParam.usDecPayloadNum; ++nEntry) {
        const QOR_V_DecoderParams stDecoder = MakeDecoderParams(stParam, nEntry);
        bAccepted = QOR_CHECK(QOR_V_Decoder_SetParams(stParam.hDecChannel, &stDecoder),
                              "QOR set basic parameters failed. error code is ");
    }
    return QorDecoderResult(bAccepted);
}

SsErrorCode CSsQORAdapter::DecoderSetDataTmmbr(const QorChannelParam& stParam) {
    return QorAssignTmmbr(stParam, stParam.uiDecTmmbr, stParam.hDecChannel, QOR_V_Decoder_SetAssignedTMMBR,
                          __func__);
}
