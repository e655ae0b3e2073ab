#include "media/render/render.h"

#include <algorithm>
#include <limits>

#include "media/render/cursor_bitmap.h"
#include "media/render/picture_size.h"
#include "util/log.h"

namespace {

// A coordinate left of or above the screen comes out beyond every frame.
std::uint32_t ScaleCoordinate(WORD wValue, std::uint32_t dwFrameSide, std::uint32_t dwScreenSide) {
    const float fRatio = static_cast<float>(dwFrameSide) / static_cast<float>(dwScreenSide);
    const auto scaled = static_cast<std::int64_t>(fRatio * static_cast<std::int16_t>(wValue));
    return scaled < 0 || scaled > dwFrameSide ? std::numeric_limits<std::uint32_t>::max()
                                              : static_cast<std::uint32_t>(scaled);
}

}  // namespace

SsErrorCode CSsRender::InitRender(SsNotifyCallback pfnNotify, std::uint32_t dwDevOs) {
    m_NotifyCallBack = pfnNotify;
    m_dwDevOs = dwDevOs;
    return VC_OK;
}

SsErrorCode CSsRender::UninitRender() {
    m_NotifyCallBack = nullptr;
    m_dwRenderMode = 0;
    m_dwDevOs = 0;
    m_stRmtSize = SsPictureSize{};
    m_stRenderSize = SsPictureSize{};
    m_stFrameSize = SsPictureSize{};
    m_dwRenderSuccess = 0;
    m_dwRenderFailed = 0;
    m_fScaleFactor = 1.0F;
    return VC_OK;
}

SsErrorCode CSsRender::SetRmtScreenInfo(SsPictureSize stSize) {
    const SsPictureSize stOld = m_stRmtSize;
    const bool bChanged = HasArea(stSize) && stSize != stOld;
    SS_INFO("=== CSsRender::SetRmtScreenInfo. udpate WxH: "
            << ToText(stSize) << ", old WxH: " << ToText(stOld) << (bChanged ? "" : ", no change"));
    if (!bChanged) return VC_OK;
    m_stRmtSize = stSize;
    return OnRmtScreenInfoUpdate();
}

bool CSsRender::WantsExternalRender(std::uint32_t dwDevOs) {
    return LOWORD(dwDevOs) == SS_DEVICE_EXTERNAL_RENDER || HIWORD(dwDevOs) == SS_OS_EXTERNAL_RENDER_A ||
           HIWORD(dwDevOs) == SS_OS_EXTERNAL_RENDER_B;
}

void CSsRender::UpdateScaleFactor() {
    const SsPictureSize stRemote = m_stRmtSize;
    const SsPictureSize stRender = m_stRenderSize;
    if (!HasArea(stRemote) || !HasArea(stRender)) {
        m_fScaleFactor = 1.0F;
        return;
    }
    m_fScaleFactor = std::min(static_cast<float>(stRender.dwWidth) / static_cast<float>(stRemote.dwWidth),
                              static_cast<float>(stRender.dwHeight) / static_cast<float>(stRemote.dwHeight));
}

SsErrorCode CSsRender::CheckFrame(const SsBmpData* pData, const char* szClass) {
    if (pData && pData->pBuffer && HasArea(SizeOf(*pData)) &&
        PixelCount(SizeOf(*pData)) <= pData->size / SS_BYTES_PER_PIXEL) {
        return VC_OK;
    }
    ++m_dwRenderFailed;
    if (!pData) {
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "E== " << szClass << "::RendeFrame. Invalid paramters, pData: " << pData);
    }
    return SS_FAIL(SS_ERR_INVALIDPARAM, "E== " << szClass << "::RendeFrame. Invalid paramters,"
                                               << ", pData->pBuffer: " << pData->pBuffer
                                               << ", pData->dwSize: " << pData->size
                                               << ", pData->uiBmpWidth: " << pData->uiBmpWidth
                                               << ", pData->uiBmpHeight: " << pData->uiBmpHeight);
}

void CSsRender::CountRendered(const SsBmpData& frame) {
    m_stFrameSize = SizeOf(frame);
    m_stViewSize = SizeOf(frame);
    ++m_dwRenderSuccess;
}

void CSsRender::DrawCursor(CSsCursorBitmap& cursor, std::uint32_t dwCursorPos, const SsBmpData& frame,
                           std::uint8_t* pPixels) const {
    std::uint32_t x = LOWORD(dwCursorPos);
    std::uint32_t y = HIWORD(dwCursorPos);
    if (const SsPictureSize stScreen = m_stScreenSize; HasArea(stScreen) && stScreen != SizeOf(frame)) {
        x = ScaleCoordinate(LOWORD(dwCursorPos), frame.uiBmpWidth, stScreen.dwWidth);
        y = ScaleCoordinate(HIWORD(dwCursorPos), frame.uiBmpHeight, stScreen.dwHeight);
    }
    cursor.DrawCursor(pPixels, frame.uiBmpWidth, frame.uiBmpHeight, frame.uiBmpWidth * SS_BYTES_PER_PIXEL, x,
                      y);
}

void CSsRender::NotiyCtrlCallback(const SsRect& rect) const {
    if (const SsNotifyCallback pfnNotify = m_NotifyCallBack) {
        pfnNotify(SS_NOTIFY_CLASS_SHARE_EVENT, SS_EVENT_PICTURE_CHANGED, 0, 0, &rect, sizeof rect);
    } else {
        SS_ERROR("=== CSsRender::NotiyCtrlCallback. callback is Null");
    }
}
