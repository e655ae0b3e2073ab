#include "platform/util/event.h"

void MC_Event::set_event() {
    const std::lock_guard lock(mutex_);
    set_ = true;
    changed_.notify_all();  // under the lock: a waiter may destroy the event as soon as it wakes
}

void MC_Event::reset_event() {
    const std::lock_guard lock(mutex_);
    set_ = false;
}

bool MC_Event::wait(std::uint32_t timeout_ms) {
    std::unique_lock lock(mutex_);
    const auto is_set = [this] { return set_; };
    if (timeout_ms == MC_INFINITE) {
        changed_.wait(lock, is_set);
    } else if (timeout_ms > 0) {
        changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), is_set);
    }
    return set_;
}
