#include "platform/util/timer.h"

#include <algorithm>

void MC_Timer::set_timer(std::uint32_t interval_ms) {
    const std::lock_guard lock(mutex_);
    interval_ = std::chrono::milliseconds(std::max(interval_ms, 1u));
    next_tick_ = Clock::now() + interval_;
    wake_thread();
}

void MC_Timer::kill_timer() {
    const std::lock_guard lock(mutex_);
    next_tick_.reset();
}

void MC_Timer::schedule(std::uint32_t delay_ms) {
    const std::lock_guard lock(mutex_);
    scheduled_ = Clock::now() + std::chrono::milliseconds(delay_ms);
    wake_thread();
}

void MC_Timer::schedule_cancel() {
    const std::lock_guard lock(mutex_);
    scheduled_.reset();
}

void MC_Timer::on_last_release() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void MC_Timer::wake_thread() {
    if (!ending_ && !thread_.joinable()) thread_ = std::thread(&MC_Timer::run, this);
    changed_.notify_one();
}

void MC_Timer::run() {
    std::unique_lock lock(mutex_);
    const auto call_unlocked = [&](void (MC_Timer::*callback)()) {
        lock.unlock();
        (this->*callback)();
        lock.lock();
    };
    while (!ending_) {
        const auto now = Clock::now();
        if (scheduled_ && *scheduled_ <= now) {
            scheduled_.reset();
            call_unlocked(&MC_Timer::on_time_schedule);
        } else if (next_tick_ && *next_tick_ <= now) {
            next_tick_ = now + interval_;
            call_unlocked(&MC_Timer::on_timer);
        } else if (scheduled_ || next_tick_) {
            constexpr auto kNever = Clock::time_point::max();
            changed_.wait_until(lock, std::min(scheduled_.value_or(kNever), next_tick_.value_or(kNever)));
        } else {
            changed_.wait(lock);
        }
    }
}
