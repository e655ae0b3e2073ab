#pragma once

#include <atomic>

#include "platform/win32/clock.h"

namespace test {

// While it lives, timeGetTime and GetTickCount stand still until they are advanced.
class FakeClock {
public:
    explicit FakeClock(DWORD start) {
        now_ = start;
        win32::SetClockSource([] { return now_.load(); });
    }
    ~FakeClock() { win32::SetClockSource(nullptr); }

    void Advance(DWORD milliseconds) { now_ += milliseconds; }

private:
    static inline std::atomic<DWORD> now_;
};

}  // namespace test
