#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/util/object.h"

// An object with one repeating timer and one single-shot call. The callbacks run one at a time on a
// thread that starts when first needed. The last release cancels both and waits for a running callback,
// so a callback must not release the last reference.
class MC_Timer : public MC_Object {
public:
    // Calls on_timer every `interval_ms`, until kill_timer.
    void set_timer(std::uint32_t interval_ms);
    void kill_timer();

    // Calls on_schedule once after `delay_ms`, in place of any call still pending.
    void schedule(std::uint32_t delay_ms);
    void schedule_cancel();

protected:
    virtual void on_timer() {}
    virtual void on_schedule() {}
    // The scheduled time has come; unless overridden, calls on_schedule.
    virtual void on_time_schedule() { on_schedule(); }

    void on_last_release() override;

private:
    using Clock = std::chrono::steady_clock;
    using Deadline = std::optional<Clock::time_point>;

    void wake_thread();
    void run();

    std::mutex mutex_;  // guards everything below
    std::condition_variable changed_;
    std::chrono::milliseconds interval_{};
    Deadline next_tick_;
    Deadline scheduled_;
    bool ending_ = false;
    std::thread thread_;
};
