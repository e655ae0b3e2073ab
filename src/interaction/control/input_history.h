#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "t120/communication/h/input_events.h"

// Numbers the events of one kind, and keeps the latest for the next message to repeat.
template <class Event>
class SsInputHistory {
public:
    // Returns what a message should carry: this event, and behind it those that are repeated.
    std::span<const Event> Add(Event stEvent) {
        stEvent.ucSequence = m_ucSequence++;
        m_nCount = std::min(m_nCount, m_nRedundancy) + 1;
        std::shift_right(m_aEvents.begin(), m_aEvents.end(), 1);
        m_aEvents.front() = stEvent;
        return {m_aEvents.data(), m_nCount};
    }

    bool IsRedundant() const { return m_nRedundancy != 0; }
    void SetRedundancy(std::size_t nRepeated) { m_nRedundancy = std::min(nRepeated, m_aEvents.size() - 1); }

    // The numbering goes on.
    void Reset() { m_nCount = m_nRedundancy = 0; }

private:
    std::array<Event, SS_MAX_INPUT_EVENTS> m_aEvents{};  // the newest first
    std::size_t m_nCount = 0;
    std::size_t m_nRedundancy = 0;
    std::uint8_t m_ucSequence = 0;
};
