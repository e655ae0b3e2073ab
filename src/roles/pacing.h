#pragma once

#include <cstdint>

#include "platform/win32/clock.h"

// How the tasks keep time. All in milliseconds of timeGetTime, and right across its wrap.

// Every pass yields the processor at least this long.
inline constexpr std::uint32_t SS_MIN_SLEEP_MS = 2;

// The sleep that makes a pass last one interval.
constexpr std::uint32_t SsSleepTime(std::uint32_t dwInterval, std::uint32_t dwElapsed) {
    return dwElapsed < dwInterval && dwInterval - dwElapsed > SS_MIN_SLEEP_MS ? dwInterval - dwElapsed
                                                                              : SS_MIN_SLEEP_MS;
}

// Lets something happen at most once in a period. For one thread at a time.
class CSsPeriod {
public:
    // Due at once.
    explicit CSsPeriod(std::uint32_t dwLength) : CSsPeriod(dwLength, timeGetTime() - dwLength) {}
    CSsPeriod(std::uint32_t dwLength, std::uint32_t dwStart) : m_dwLength(dwLength), m_dwStart(dwStart) {}

    // True when the period is over; the next one then begins.
    bool Due(std::uint32_t dwNow) {
        if (dwNow - m_dwStart < m_dwLength) return false;
        m_dwStart = dwNow;
        return true;
    }

private:
    std::uint32_t m_dwLength;
    std::uint32_t m_dwStart;
};

inline constexpr std::uint32_t SS_STATISTICS_PERIOD_MS = 1000;
inline constexpr std::uint32_t SS_PRINT_PERIOD_MS = 5000;
// A loop logs that it is alive once in this many passes.
inline constexpr std::uint32_t SS_PASSES_PER_LOG = 500;
