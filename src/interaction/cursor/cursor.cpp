#include "interaction/cursor/cursor.h"

#include <algorithm>
#include <atomic>

#include "platform/win32/clock.h"
#include "t120/communication/h/cursor_pdus.h"
#include "util/log.h"

namespace {

// One for the process, so that the viewers see no step back when a new sender takes over.
std::atomic<std::uint8_t> g_ucSequence = 0;

double UsableScale(double dScale) {
    constexpr double kMinScale = 0.001;
    return dScale >= kMinScale ? dScale : 1.0;
}

// A point left of or above the monitor wraps to one far outside the picture, where it is not drawn.
std::uint16_t Convert(std::int32_t iScreen, std::int32_t iOrigin, double dScale) {
    const auto iOffset = static_cast<std::int16_t>(iScreen - iOrigin);
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(iOffset / dScale));
}

}  // namespace

SsErrorCode CSsCursor::Start(CSsDispatcher* pSender, std::uint32_t dwRepeatCount) {
    const std::lock_guard lock(m_mutex);
    m_pSender = pSender;
    m_dwRepeatCount = dwRepeatCount;
    return VC_OK;
}

SsErrorCode CSsCursor::Stop() {
    const std::lock_guard lock(m_mutex);
    m_pSender = nullptr;
    return VC_OK;
}

void CSsCursor::SetScale(double dScaleX, double dScaleY) {
    const std::lock_guard lock(m_mutex);
    m_dScaleX = UsableScale(dScaleX);
    m_dScaleY = UsableScale(dScaleY);
}

void CSsCursor::SetOrigin(std::int32_t iX, std::int32_t iY) {
    const std::lock_guard lock(m_mutex);
    m_iOriginX = iX;
    m_iOriginY = iY;
}

SsCursorPos CSsCursor::ToPicture(std::int32_t iScreenX, std::int32_t iScreenY, std::uint8_t ucType) const {
    return {Convert(iScreenX, m_iOriginX, m_dScaleX), Convert(iScreenY, m_iOriginY, m_dScaleY), ucType};
}

void CSsCursor::AddPosition(SsCursorPos stPosition) {
    stPosition.ucSequence = g_ucSequence++;
    stPosition.wTime = LOWORD(timeGetTime());
    std::shift_right(m_aHistory.begin(), m_aHistory.end(), 1);
    m_aHistory.front() = stPosition;
    m_nHistoryCount = std::min(m_nHistoryCount + 1, m_aHistory.size());
}

SsErrorCode CSsCursor::SendPosition(const SsCursorPos& stPosition) {
    AddPosition(stPosition);
    CSsSharerCursorMovePDUSignal pdu;
    pdu.SetEntries({m_aHistory.data(), m_nHistoryCount});

    SsErrorCode result = pdu.Dispatche(m_pSender);
    for (std::uint32_t i = 0; i < m_dwRepeatCount; ++i) {
        result = pdu.Dispatche(m_pSender);
    }
    SS_DETAIL("=== CSsCursor::SendPosition. send cursor position successfully.");
    return result;
}
