#pragma once

#include <mutex>

// A recursive lock, to be held through std::lock_guard or std::unique_lock.
class MC_Critical_Section {
public:
    // The lock is usable from construction to destruction, so these two have nothing left to do.
    void init() {}
    void cleanup() {}

    void lock() { mutex_.lock(); }
    bool try_lock() { return mutex_.try_lock(); }
    void unlock() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};
