#include "media/capture/capture.h"

#include <cstdlib>

#include "media/frame_data.h"
#include "platform/capture/capture_manager.h"
#include "screenshare/properties.h"
#include "t120/communication/h/share_state.h"
#include "util/log.h"
#include "util/system.h"

namespace {

struct SizeLimit {
    std::uint32_t dwWidth;
    std::uint32_t dwHeight;
};

constexpr SizeLimit kSmoothLimit{1280, 720};
constexpr SizeLimit kSlowCpuLimit{1920, 1080};
constexpr SizeLimit kLargestLimit{SS_MAX_PICTURE_WIDTH, SS_MAX_PICTURE_HEIGHT};
constexpr std::uint32_t kSideAlignment = 16;

// The length of the side that follows when the other is bound to its limit.
std::uint32_t FollowingSide(std::uint32_t dwSide, double dRatio, std::uint32_t dwLimit) {
    const double dScaled = dwSide * dRatio;
    if (dScaled == dwLimit) return dwLimit;
    return (static_cast<std::uint32_t>(dScaled) + kSideAlignment - 1) / kSideAlignment * kSideAlignment;
}

}  // namespace

void CSsCapture::Init(std::uint32_t dwMonitorID, SsBmpData* pFrameInfo, std::uint32_t dwShareType) {
    RefreshCapType();
    m_dwShareType = dwShareType;
    m_dwMonitorID = dwMonitorID;
    m_dwCaptureID = CapMgr_GenerateCaptureIndex();

    std::uint32_t dwWidth, dwHeight, dwCapWidth, dwCapHeight;
    GetMonitorSize(dwMonitorID, dwWidth, dwHeight);
    CalcCapSize(dwWidth, dwHeight, dwCapWidth, dwCapHeight);
    m_dwMonitorWidth = dwWidth;
    m_dwMonitorHeight = dwHeight;
    m_dwCapPicWidth = dwCapWidth;
    m_dwCapPicHeight = dwCapHeight;

    CapMgr_SetCaptureFrameSize(m_dwCaptureID, dwCapWidth, dwCapHeight);
    DescribeFrame(pFrameInfo, dwWidth, dwHeight);
}

void CSsCapture::DescribeFrame(SsBmpData* pFrameInfo, std::uint32_t dwWidth, std::uint32_t dwHeight) const {
    if (!pFrameInfo) return;
    pFrameInfo->uiBitCount = SS_BIT_COUNT;
    pFrameInfo->uiBmpWidth = dwWidth & ~1u;
    pFrameInfo->uiBmpHeight = dwHeight & ~1u;
    pFrameInfo->size = dwWidth * SS_BYTES_PER_PIXEL * dwHeight;
    SS_INFO("CssCapture::Init X:" << m_dwCapPicWidth << ", Y:" << m_dwCapPicHeight << ", monitor:"
                                  << m_dwMonitorID << " " << m_dwMonitorWidth << "x" << m_dwMonitorHeight
                                  << ", frame:" << pFrameInfo->uiBmpWidth << "x" << pFrameInfo->uiBmpHeight
                                  << ", captureID:" << m_dwCaptureID << ", shareType:" << m_dwShareType);
}

SsErrorCode CSsCapture::StartCap(SsFrameBuffer::CSsFrameData* pFrameData) {
    m_pFrameData = pFrameData;
    return VC_OK;
}

SsBmpData* CSsCapture::TakeSlot() {
    SsFrameBuffer::CSsFrameData* pFrameData = m_pFrameData;
    if (!pFrameData) return SS_FAIL(nullptr, "<== CSsCapInternal::CapFrame() NULL m_pFrameData.");
    SsBmpData* pSlot = pFrameData->GetFrameToInsert();
    if (!pSlot) return SS_FAIL(nullptr, "<== CSsCapInternal::CapFrame() NULL pFrameBuffer.");
    if (!pSlot->pBuffer) return SS_FAIL(nullptr, "<== CSsCapInternal::CapFrame() NULL pBuffer.");
    return pSlot;
}

void CSsCapture::GetScaleFactor(double& dScaleX, double& dScaleY) const {
    const std::uint32_t dwCapWidth = m_dwCapPicWidth;
    const std::uint32_t dwCapHeight = m_dwCapPicHeight;
    if (dwCapWidth == 0 || dwCapHeight == 0) {
        SS_ERROR("CSsCapture::GetScaleFactor m_dwCapPicWidth:" << dwCapWidth
                                                               << ", m_dwCapPicHeight: " << dwCapHeight);
        return;
    }
    dScaleX = static_cast<double>(m_dwMonitorWidth) / dwCapWidth;
    dScaleY = static_cast<double>(m_dwMonitorHeight) / dwCapHeight;
}

void CSsCapture::CalcCapSize(std::uint32_t dwWidth, std::uint32_t dwHeight, std::uint32_t& dwCapWidth,
                             std::uint32_t& dwCapHeight, bool* pbScaled) {
    const bool bSmooth = m_gdwShareStrategy == SS_STRATEGY_SMOOTHNESS;
    const bool bSlowCpu = !bSmooth && System::GetCpuPerformanceLevel() == SS_CPU_LEVEL_LOW;
    const SizeLimit limit = bSmooth ? kSmoothLimit : bSlowCpu ? kSlowCpuLimit : kLargestLimit;
    const double dLimitWidth = limit.dwWidth;
    const double dLimitHeight = limit.dwHeight;

    if (dLimitWidth * dLimitHeight >= static_cast<double>(dwWidth) * dwHeight) {
        dwCapWidth = dwWidth;
        dwCapHeight = dwHeight;
    } else if (dLimitWidth / dLimitHeight > static_cast<double>(dwWidth) / dwHeight) {
        dwCapWidth = FollowingSide(dwWidth, dLimitHeight / dwHeight, limit.dwWidth);
        dwCapHeight = limit.dwHeight;
    } else {
        dwCapWidth = limit.dwWidth;
        dwCapHeight = FollowingSide(dwHeight, dLimitWidth / dwWidth, limit.dwHeight);
    }
    if (pbScaled) *pbScaled = bSlowCpu && (dwCapWidth != dwWidth || dwCapHeight != dwHeight);
}

SsErrorCode CSsCapture::GetMonitorPosition(std::uint32_t dwMonitorID, std::int32_t& iLeft,
                                           std::int32_t& iTop) {
    CapMgrMonitorInfo info;
    if (!CapMgr_GetMonitorInfo(dwMonitorID, &info)) {
        MC_TRACE(MC_TRACE_ERROR, SS_TAG_SC, "CSsCapture GetMonitorInformation err");
        return SS_ERR_FAILED;
    }
    iLeft = info.rcMonitor.left;
    iTop = info.rcMonitor.top;
    SS_INFO("SsCapture::GetMonitorPosition  left :" << iLeft << ", top :" << iTop);
    return VC_OK;
}

void CSsCapture::GetMonitorSize(std::uint32_t dwMonitorID, std::uint32_t& dwWidth, std::uint32_t& dwHeight) {
    CapMgrMonitorInfo info;
    const RECT rect = CapMgr_GetMonitorInfo(dwMonitorID, &info) ? info.rcMonitor : RECT{};
    dwWidth = std::abs(rect.right - rect.left);
    dwHeight = std::abs(rect.bottom - rect.top);
}

void CSsCapture::SetShareStrategy() {
    SS_INFO("CssCapture::SetShareStrategy m_gdwShareStrategy:" << m_gdwShareStrategy);
}
