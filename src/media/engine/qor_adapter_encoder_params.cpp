/*
 * Translates the encoder side of the record into the engine's parameter structures, forcing bit
 * rates and layer counts into range on the way. EncoderOpen applies the send, basic, FEC, H.265,
 * pre-processing and FIR settings, while CodecConnect applies the RTCP and ARS settings after
 * linking the decoder. Apart from EncoderSetBasicParams, which fills in a missing packet size, the
 * setters leave the record unchanged.
 */
#include <cmath>

#include "media/engine/qor_call.h"
#include "screenshare/properties.h"

namespace {

// In kbit/s.
constexpr std::uint32_t kMinBitRate = 12;
constexpr std::uint32_t kMaxBitRate = 30000;
constexpr std::uint32_t kMinArsBitRate = 32;
constexpr std::uint32_t kMaxArsBitRate = 8000;

constexpr float kFluencyOvershoot = 1.1f;
constexpr float kFecRedundancy = 5.0f;
// The redundancy is a float read back from the engine, so it is compared with a margin instead of
// for equality.
constexpr float kFecTolerance = 0.00001f;
constexpr std::uint32_t kFirResponseIntervalMs = 1000;

// Any type other than H.265 is encoded as H.264, and a minimum frame rate of 0 is raised to 1. The
// encoder starts at its target bit rate.
QOR_V_EncoderParams MakeEncoderParams(const QorChannelParam& stParam) {
    const bool bFluency = stParam.dwShareStrategy == SS_STRATEGY_SMOOTHNESS;
    const std::uint32_t uiCap = std::min(stParam.uiMaxBitRate, kMaxBitRate);
    // The floor is applied last and wins. A rate of 50000 with a maximum of 40000 becomes 30000,
    // and a rate of 5 becomes 12. With a maximum of 8 the rate is still 12, a case in which
    // std::clamp would be undefined because its lower bound exceeds the upper.
    const std::uint32_t uiBitRate = std::max(kMinBitRate, std::min(stParam.uiBitRate, uiCap));
    return {
        .codec = stParam.eEncodeType == QOR_CODEC_H265 ? QOR_V_ENCODER_H265_SCC : QOR_V_ENCODER_H264,
        .payload_type = stParam.uiSendPT,
        .width = stParam.uiWidth,
        .height = stParam.uiHeight,
        .frame_rate = stParam.uiFrameRate,
        .bit_rate = uiBitRate,
        .packet_size = stParam.uiPacketSize,
        .priority = bFluency ? QOR_V_PRIORITY_FLUENCY : QOR_V_PRIORITY_QUALITY,
        .min_frame_rate = std::max(stParam.uiMinFrameRate, 1u),
        .key_frame_interval = stParam.uiBasicParamWord41,
        .max_bit_rate = uiCap,
        .start_bit_rate = uiBitRate,
        .harq = stParam.HasHarq(),
        .anti_loss_type = stParam.uiAntiLossType,
    };
}

}  // namespace

SsErrorCode CSsQORAdapter::EncoderSetBasicParams(QorChannelParam& stParam) {
    const QOR_V_Handle hEncChannel = stParam.stQOREncoder.hEncChannel;
    // Written back to the record, so the default is also what later readers of the record see.
    if (stParam.uiPacketSize == 0) stParam.uiPacketSize = QOR_DEFAULT_PACKET_SIZE;
    const QOR_V_EncoderParams stEncoder = MakeEncoderParams(stParam);

    if (stEncoder.priority == QOR_V_PRIORITY_FLUENCY) {
        QOR_CHECK(
            QOR_V_Encoder_SetHighExtAttribute(hEncChannel, QOR_V_ENCODER_OVERADJ_RATE, &kFluencyOvershoot),
            "call QOR_V_Encoder_SetHighExtAttribute(QOR_V_ENCODER_OVERADJ_RATE) failed, ret : ");
    }
    // Only a note in the log; H.264 is set up all the same.
    if (stEncoder.codec != QOR_V_ENCODER_H265_SCC) QOR_ERROR("encoder type is not H265 SCC.");
    if (stEncoder.harq) {
        // The engine takes the id through an untyped address, so it is first copied into a
        // variable of exactly one byte.
        const auto ucHarqId = static_cast<std::uint8_t>(stParam.uiHarqId);
        QOR_CHECK(QOR_V_Encoder_SetHighExtAttribute(hEncChannel, QOR_V_ENCODER_RTPHEADEXT_HARQ_ID, &ucHarqId),
                  "call QOR_V_Encoder_SetHighExtAttribute(QOR_V_ENCODER_RTPHEADEXT_HARQ_ID) failed, ret : ");
    }
    // The one setting here that the channel cannot do without: a refusal ends the call before the
    // connect mode and the chr parameters are set.
    if (!QOR_CALL(QOR_V_Encoder_SetParams, hEncChannel, &stEncoder)) return SS_ERR_ENGINE_STEP;
    // The connect mode is set only without HARQ, and then a refusal counts as a failure.
    if (!stEncoder.harq &&
        !QOR_CHECK(QOR_V_Encoder_SetConnectMode(hEncChannel, QOR_V_CONNECT_P2MCU),
                   "call QOR_V_Encoder_SetConnectMode(QOR_V_CONNECT_P2MCU) failed, ret : ")) {
        return SS_ERR_ENGINE_STEP;
    }
    QOR_CALL(QOR_V_Encoder_SetChrParams, hEncChannel, &QOR_CHR_PARAMS);
    return VC_OK;
}

SsErrorCode CSsQORAdapter::EncoderSetSendParams(const QorChannelParam& stParam) {
    if (!stParam.pfnEncPacketOuputCallback) {
        return SS_FAIL(SS_ERR_ENGINE_STEP,
                       "==E CSsQORAdapter::EncoderSetSendParams, pfnEncPacketOuputCallback is null");
    }
    // The user id travels with the callback so that the receiver can get from a packet back to
    // this record.
    const QOR_V_Result iResult = QOR_V_Encoder_SetPktCallBack(
        stParam.stQOREncoder.hEncChannel, stParam.UserId(), stParam.pfnEncPacketOuputCallback);
    if (iResult == QOR_V_OK) return VC_OK;
    return SS_FAIL(SS_ERR_ENGINE_STEP,
                   "==E CSsQORAdapter::EncoderSetSendParams, call QOR_V_Encoder_SetPktCallBack failed, ret : "
                       << iResult);
}

SsErrorCode CSsQORAdapter::EncoderSetFecParams(const QorChannelParam& stParam) {
    const QOR_V_Handle hEncChannel = stParam.stQOREncoder.hEncChannel;
    QOR_V_FecParams stFec;
    // Writes only when the current value cannot be read or differs from 5. A reading of 5.000001
    // is within the margin and is left alone, while 4.9 is replaced. The new structure names just
    // the redundancy, so its other fields return to their defaults.
    if (QOR_V_Encoder_GetFecParams(hEncChannel, &stFec) != QOR_V_OK ||
        std::abs(stFec.redundancy - kFecRedundancy) >= kFecTolerance) {
        stFec = {.redundancy = kFecRedundancy};
        QOR_CALL(QOR_V_Encoder_SetFecParams, hEncChannel, &stFec);
    }
    return VC_OK;
}

// One number gives both the switch and the layer count: 0 means not hierarchical with one layer,
// and 3 means hierarchical with three. A negative value is treated like 0, because the maximum is
// taken before the conversion to unsigned.
SsErrorCode CSsQORAdapter::EncoderSetH265Params(const QorChannelParam& stParam) {
    const QOR_V_H265Params stH265{
        .scc_quality_level = stParam.uiSccQualityLevel,
        .hierarchical = stParam.uiSccHierarchical > 0,
        .transform_skip = stParam.bTransformSkip,
        .encode_mode = stParam.uiEncodeMode,
        .temporal_layers = static_cast<std::uint32_t>(std::max(stParam.uiSccHierarchical, 1)),
    };
    return QorStepResult(QOR_CALL(QOR_V_Encoder_SetH265Params, stParam.stQOREncoder.hEncChannel, &stH265));
}

SsErrorCode CSsQORAdapter::EncoderSetPreProcessParams(const QorChannelParam& stParam) {
    const QOR_V_PreProcessParams stPreProcess{.resample = true};
    QOR_CALL(QOR_V_Encoder_SetPreProcessParams, stParam.stQOREncoder.hEncChannel, &stPreProcess);
    return VC_OK;
}

SsErrorCode CSsQORAdapter::EncoderSetFirResponseInterval(const QorChannelParam& stParam) {
    QOR_CALL(QOR_V_Encoder_SetFirResponseInterval, stParam.stQOREncoder.hEncChannel, kFirResponseIntervalMs);
    return VC_OK;
}

SsErrorCode CSsQORAdapter::EncoderSetRTCPParams(const QorChannelParam& stParam) {
    const QOR_V_RtcpParams stRtcp{.reports = true, .tmmbr = true};
    return QorStepResult(QOR_CALL(QOR_V_Encoder_SetRtcpParams, stParam.stQOREncoder.hEncChannel, &stRtcp));
}

SsErrorCode CSsQORAdapter::EncoderSetARSParams(const QorChannelParam& stParam) {
    if (stParam.eEncChannelType == QOR_V_CHANNEL_RTCP_ONLY) return VC_OK;
    // A maximum of 10000 becomes 8000 and one of 20 becomes 32. The result is never below 32,
    // which keeps the bounds of the second clamp in order: a minimum of 500 under a maximum of 300
    // becomes 300. Equal frame rate limits leave only the bit rate to vary.
    const std::uint32_t uiMax = std::clamp(stParam.uiMaxBitRate, kMinArsBitRate, kMaxArsBitRate);
    const QOR_V_ArsParams stArs{
        .max_bit_rate = uiMax,
        .min_bit_rate = std::clamp(stParam.uiMinBitRate, kMinArsBitRate, uiMax),
        .max_frame_rate = stParam.uiFrameRate,
        .min_frame_rate = stParam.uiFrameRate,
    };
    return QorStepResult(
        QOR_CALL(QOR_V_Encoder_SetArsParams, stParam.stQOREncoder.hEncChannel, true, &stArs));
}

SsErrorCode CSsQORAdapter::EncoderSetDataTmmbr(const QorChannelParam& stParam) {
    // DecoderSetDataTmmbr uses the same helper; only the value, the channel and the engine
    // function differ, and the function's name goes along as an argument.
    return QorAssignTmmbr(stParam, stParam.uiEncTmmbr, stParam.stQOREncoder.hEncChannel,
                          QOR_V_Encoder_SetAssignedTMMBR, __func__);
}
