#include "interaction/cursor/cursor_player.h"

#include "platform/win32/clock.h"
#include "util/log.h"

namespace {

constexpr std::uint32_t kMaxSide = 64;
constexpr std::uint32_t kMaxMaskBytes = 1024;
constexpr std::uint32_t kMaxColorBytes = 16384;

constexpr std::uint8_t kMaxSeqDistance = 127;     // further ahead counts as behind
constexpr std::uint8_t kTrustedSeqDistance = 5;   // further ahead, the time must agree
constexpr std::uint16_t kMaxTimeDistance = 2150;  // ms
constexpr DWORD kRedrawInterval = 11;             // ms

std::atomic<DWORD> g_dwLastRedrawTime = 0;

// How far a wrapping counter has gone on; the wrap itself is not a step.
template <class Counter>
Counter Distance(Counter from, Counter to) {
    return static_cast<Counter>(to > from ? to - from : to - from - 1);
}

}  // namespace

SsErrorCode CSsCursorPlayer::Start(void* pOwner, RedrawCallback pfnRedraw) {
    SS_INFO("=== CSsCursorPlayer::Start.");
    const std::lock_guard lock(m_mutex);
    m_pOwner = pOwner;
    m_pfnRedraw = pfnRedraw;
    m_last.reset();
    m_bFirst = true;
    return VC_OK;
}

SsErrorCode CSsCursorPlayer::Stop() {
    SS_INFO("=== CSsCursorPlayer::Stop.");
    const std::lock_guard lock(m_mutex);
    m_pOwner = nullptr;
    m_pfnRedraw = nullptr;
    m_last.reset();
    return VC_OK;
}

SsErrorCode CSsCursorPlayer::InputPosition(std::uint32_t dwShape, std::uint16_t x, std::uint16_t y,
                                           std::uint8_t ucSeq, std::uint16_t wTime, bool bRedundant,
                                           bool bFlagSeq) {
    SS_DETAIL(">>>>>>>> input:" << dwShape << ",x,y:" << x << "," << y << ",seq:" << ucSeq << ",ts:" << wTime
                                << ".red:" << bRedundant << ",bFlagSeq:" << bFlagSeq);
    const std::lock_guard lock(m_mutex);
    if (bFlagSeq && !m_bFirst) {
        const Order order{ucSeq, wTime};
        if (IsDisorder(order)) return VC_OK;
        m_last = order;
    }
    m_bFirst = false;
    m_dwPosition = MAKELONG(x, y);
    m_bitmap.SetShape(dwShape);
    RequestRedraw();
    return VC_OK;
}

bool CSsCursorPlayer::IsDisorder(Order order) const {
    if (!m_last) return false;  // a late joiner meets the sequence anywhere
    const std::uint8_t ucSteps = Distance(m_last->ucSeq, order.ucSeq);
    if (order.ucSeq == m_last->ucSeq || ucSteps > kMaxSeqDistance) return true;

    const bool bTimed = order.wTime != 0 && m_last->wTime != 0;
    if (bTimed && ucSteps > kTrustedSeqDistance && Distance(m_last->wTime, order.wTime) > kMaxTimeDistance) {
        SS_INFO("discard pkt because of disorder, ts:" << order.wTime << ", last:" << m_last->wTime
                                                       << ", seqidff:" << ucSteps);
        return true;
    }
    return false;
}

void CSsCursorPlayer::RequestRedraw() {
    const DWORD dwNow = timeGetTime();
    if (dwNow - g_dwLastRedrawTime < kRedrawInterval || !m_pOwner || !m_pfnRedraw) return;
    g_dwLastRedrawTime = dwNow;
    m_pfnRedraw(m_pOwner, 0);
}

SsErrorCode CSsCursorPlayer::InputBitmap(std::uint32_t dwWidth, std::uint32_t dwHeight, std::uint8_t ucHotX,
                                         std::uint8_t ucHotY, const std::uint8_t* pMask,
                                         std::uint32_t dwMaskLength, std::uint32_t dwMaskStride,
                                         const std::uint8_t* pColor, std::uint32_t dwColorLength,
                                         std::uint32_t dwColorStride) {
    if (dwWidth > kMaxSide || dwHeight > kMaxSide) {
        return SS_FAIL(VC_OK, "CSsCursorPlayer::InputBitmap. Size of this cursor is not supported! WxH: "
                                  << dwWidth << "x" << dwHeight);
    }
    SS_DETAIL("=== CSsCursorPlayer::InputBitmap. receive bitmap: WxH: "
              << dwWidth << "x" << dwHeight << ", hotspot:(" << ucHotX << "," << ucHotY << "), hasColor: "
              << (pColor != nullptr) << ", masksize: " << dwMaskLength << ", maskStride: " << dwMaskStride
              << ", colorsize: " << dwColorLength << ", colorStride: " << dwColorStride);

    SsCursorBits stBits{dwWidth, dwHeight, ucHotX, ucHotY, {pMask, pMask ? dwMaskLength : 0}, dwMaskStride};
    if (pColor) stBits.color.emplace(pColor, dwColorLength);
    stBits.dwColorStride = dwColorStride;

    const bool bFits = dwMaskLength <= kMaxMaskBytes && (!pColor || dwColorLength <= kMaxColorBytes);
    if (auto image = bFits ? SsCursorImage::FromBits(stBits) : std::nullopt) {
        m_bitmap.SetCustomImage(std::move(*image));
    } else {
        SS_ERROR("CSsCursorPlayer::InputBitmap. The bits do not match the size! WxH: " << dwWidth << "x"
                                                                                       << dwHeight);
    }
    return VC_OK;
}
