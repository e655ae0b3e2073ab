// What others ask of the encoder: key frames, a bit rate, a frame rate, its statistics.

#include <cmath>

#include "component/services/setting.h"
#include "media/capture/camera_cap.h"
#include "media/codec/encoder.h"
#include "platform/capture/capture_manager.h"
#include "roles/sharer.h"
#include "roles/steps.h"
#include "t120/communication/h/core_pdus.h"

namespace {

constexpr std::uint32_t kKeyFrameSpacingMs = 1000;

struct RateChange {
    std::uint32_t dwFrameRate;
    int iDirection;
};

RateChange ControlFrameRate(std::uint32_t cpuAutoCtrlResult, std::uint32_t dwFrameRate,
                            std::uint32_t dwMaxFrameRate) {
    constexpr double kRaiseFactor = 1.3;
    switch (cpuAutoCtrlResult) {
        case SS_FRAME_RATE_RAISE:
            return {
                std::min(dwMaxFrameRate, static_cast<std::uint32_t>(std::ceil(dwFrameRate * kRaiseFactor))),
                +1};
        case SS_FRAME_RATE_LOWER:
            return {std::max(dwFrameRate / 2, 1u), -1};
        default:
            return {dwFrameRate, 0};
    }
}

}  // namespace

SsErrorCode CSsRoleSharer::OnReceiveKeyFramePDU(const std::uint8_t* pData, std::uint32_t dwLen) {
    CSsCoreKeyFramePDUSignal request;
    SS_TRY_LOG(request.Deserialize(pData, dwLen),
               "E== CSsRoleSharer::OnReceiveKeyFramePDU CSsCoreKeyFramePDUSignal  Deserialize failed!, ret:");
    SetKeyFrameReq(kKeyFrameSpacingMs);
    return VC_OK;
}

SsErrorCode CSsRoleSharer::HandleKeyFrameReq(std::uint32_t dwReason) {
    SS_INFO("CSsRoleSharer::HandleKeyFrameReq  dwReason:" << dwReason);
    SetKeyFrameReq(kKeyFrameSpacingMs);
    return VC_OK;
}

SsErrorCode CSsRoleSharer::SetRedistributedTmmbr(std::uint32_t dwBitRate) {
    return m_pEncoder ? m_pEncoder->SetRedistributedTmmbr(dwBitRate) : VC_OK;
}

std::uint32_t CSsRoleSharer::UpdateFrameRate(std::uint32_t cpuAutoCtrlResult, SsFrameRateInfo* pInfo) {
    if (!HasShare() || !pInfo) return 0;
    const std::uint32_t dwOldRate = m_dwFrameRate;
    const auto [dwNewRate, iDirection] = ControlFrameRate(cpuAutoCtrlResult, dwOldRate, m_dwMaxFrameRate);
    m_dwNewFrameRate = dwNewRate;
    SS_STEP(kSharerFrame, 2, "update frame rate",
            "cpuAutoCtrlResult:" << iDirection << ", NewFrameRate:" << dwNewRate
                                 << ", OldFrameRate:" << dwOldRate << ", MaxFrameRate:" << m_dwMaxFrameRate);
    SS_INFO("[CPU]EncodeTask. framerate: " << dwOldRate << "->" << dwNewRate);
    if (dwNewRate == dwOldRate) return 0;

    if (CapturesCamera()) ApplyCameraFrameRate(dwNewRate);
    *pInfo = {dwNewRate, m_pCap->GetCapPicWidth(), m_pCap->GetCapPicHeight()};
    return dwNewRate;
}

// A camera share has no encode task that would do it.
void CSsRoleSharer::ApplyCameraFrameRate(std::uint32_t dwFrameRate) {
    m_dwFrameRate = m_stCapParam.uiFrameRate = dwFrameRate;
    static_cast<CSsCameraCap&>(*m_pCap).SetCapFrameRate(dwFrameRate);
    m_pEncoder->SetEncodeMaxFramerate(dwFrameRate);
}

std::uint32_t CSsRoleSharer::GetFrameRate(std::uint32_t dwKind) {
    constexpr struct Marks {
        std::uint32_t dwLow;
        std::uint32_t dwHigh;
    } kSmoothness{10, 20}, kClarity{1, 3};
    const Marks marks =
        CSsSetting::GetInstance()->GetShareStrategy() == SS_STRATEGY_SMOOTHNESS ? kSmoothness : kClarity;

    switch (dwKind) {
        case SS_FRAME_RATE_CURRENT:
            if (!m_pCap) return 0;
            return CapturesCamera() ? m_stCapParam.uiFrameRate
                                    : CapMgr_GetCurFrameRate(m_pCap->GetCaptureID());
        case SS_FRAME_RATE_LOW_MARK:
            return marks.dwLow;
        case SS_FRAME_RATE_HIGH_MARK:
            return marks.dwHigh;
        default:
            return 0;
    }
}

SsErrorCode CSsRoleSharer::GetQosStatics(SsQosCodecInfo* pInfo) {
    SS_INFO("==> CSsRoleSharer::GetQosStatics... pInfo:" << pInfo);
    const SsErrorCode ret = m_pEncoder && pInfo ? m_pEncoder->GetEncQosStatistics(pInfo) : VC_OK;
    SS_INFO("<== CSsRoleSharer::GetQosStatics... ");
    return ret;
}
