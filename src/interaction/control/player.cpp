#include "interaction/control/player.h"

#include <cmath>
#include <limits>

#include "util/log.h"

namespace {

// Half of the 256 numbers lie ahead of the last one. The one just opposite does so only across the wrap.
bool IsNewer(std::uint8_t ucSequence, std::uint8_t ucLast) {
    constexpr int kHalf = 128;
    return ucSequence > ucLast ? ucSequence - ucLast < kHalf : ucLast - ucSequence >= kHalf;
}

template <class Event>
const Event* EventOf(const SsPlayerRecord* pRecord, SsPlayerRecordType eType) {
    if (!pRecord || pRecord->dwType != eType || pRecord->dwLen != sizeof(Event)) return nullptr;
    return static_cast<const Event*>(pRecord->pData);
}

// No screen is larger than the limit, and adding a monitor's origin to it cannot overflow.
std::int32_t ToMonitor(std::uint16_t wCoordinate, double dScale) {
    constexpr double kLimit = std::numeric_limits<std::uint16_t>::max();
    return static_cast<std::int32_t>(std::fmin(std::fmax(wCoordinate * dScale, 0.0), kLimit));
}

}  // namespace

void CSsPlayer::Restart(CSsPlayerCallback* pCallback) {
    m_pCallback = pCallback;
    m_lastSequence.reset();
}

bool CSsPlayer::Accept(std::uint8_t ucSequence) {
    if (!m_pCallback || (m_lastSequence && !IsNewer(ucSequence, *m_lastSequence))) return false;
    m_lastSequence = ucSequence;
    return true;
}

bool CSsControlCursorPlayer::Start(CSsPlayerCallback* pCallback) {
    if (!pCallback) return false;
    Restart(pCallback);
    SS_INFO("CSsControlCursorPlayer::Start.");
    return true;
}

bool CSsControlCursorPlayer::Stop() {
    Restart(nullptr);
    SS_INFO("CSsControlCursorPlayer::Stop.");
    return true;
}

void CSsControlCursorPlayer::Feed(const SsPlayerRecord* pRecord) {
    const auto* pEvent = EventOf<SsControlMouseEvent>(pRecord, SS_PLAYER_MOUSE);
    if (!pEvent) return SS_ERROR("CSsControlCursorPlayer::Feed. Invalid param!");
    if (Accept(pEvent->ucSequence)) m_pCallback->OnControlCursorPlay(*pEvent);
}

void CSsControlCursorPlayer::FeedMessage(const CSsCoreMouseEventPDUSignal& pdu, double dScaleX,
                                         double dScaleY) {
    const auto entries = pdu.GetEntries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const SsControlMouseEvent stEvent{ToMonitor(entry->wX, dScaleX), ToMonitor(entry->wY, dScaleY),
                                          entry->dwFlags, entry->dwData, entry->ucSequence};
        const SsPlayerRecord stRecord{SS_PLAYER_MOUSE, &stEvent, sizeof(stEvent)};
        Feed(&stRecord);
    }
}

bool CSsControlKeyPlayer::Start(CSsPlayerCallback* pCallback) {
    Restart(pCallback);
    SS_INFO("CSsControlKeyPlayer::Start.");
    return true;
}

bool CSsControlKeyPlayer::Stop() {
    Restart(nullptr);
    SS_INFO("CSsControlKeyPlayer::Stop.");
    return true;
}

void CSsControlKeyPlayer::Feed(const SsPlayerRecord* pRecord) {
    const auto* pEvent = EventOf<SsControlKeyEvent>(pRecord, SS_PLAYER_KEY);
    if (!pEvent) return SS_ERROR("CSsControlKeyPlayer::Feed. Invalid param!");
    if (Accept(pEvent->ucSequence)) m_pCallback->OnControlKeyPlay(*pEvent);
}

void CSsControlKeyPlayer::FeedMessage(const CSsCoreKeyEventPDUSignal& pdu) {
    const auto entries = pdu.GetEntries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const SsControlKeyEvent stEvent{entry->dwAction, entry->ucVirtualKey, entry->ucSequence};
        const SsPlayerRecord stRecord{SS_PLAYER_KEY, &stEvent, sizeof(stEvent)};
        Feed(&stRecord);
    }
}
