#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// The time-out that never runs out.
inline constexpr std::uint32_t MC_INFINITE = 0xFFFFFFFF;

// A manual-reset event: once set, it lets every wait through until it is reset.
class MC_Event {
public:
    void set_event();
    void reset_event();

    // True when the event is set within the time-out; 0 only tests.
    bool wait(std::uint32_t timeout_ms);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;  // guarded by mutex_
};
