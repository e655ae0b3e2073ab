#include "platform/win32/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<win32::ClockSource> clock_source = nullptr;
}

DWORD timeGetTime() {
    if (const win32::ClockSource source = clock_source) return source();
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD GetTickCount() {
    return timeGetTime();
}

void Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void win32::SetClockSource(ClockSource source) {
    clock_source = source;
}
