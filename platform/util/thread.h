#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/util/event.h"

// A thread whose body is a virtual function. It can be started again after it has ended.
// A derived class calls stop(MC_INFINITE) in its destructor, before its own members go.
class MC_Thread {
public:
    MC_Thread();
    virtual ~MC_Thread();

    // True when a new thread runs thread_run; false also while the previous body has not returned.
    // get_thread_id() is valid on return.
    bool create();

    // Waits for the body to return; true when it has, or when none was started. A body that is late is
    // left running, and stop may be called again. On the thread itself it returns false at once.
    bool stop(std::uint32_t timeout_ms);

    // Raises the flag that a body's loop may test with stop_requested(); create lowers it.
    void stop_self() { stop_requested_ = true; }
    bool stop_requested() const { return stop_requested_; }

    // The system's id of the thread (gettid), or 0 when the body is not running.
    std::uint32_t get_thread_id() const { return thread_id_; }

protected:
    // An exception that leaves the body is traced and ends the thread, not the process.
    virtual std::uint32_t thread_run() = 0;

private:
    void run_body();

    std::mutex mutex_;
    std::thread thread_;  // guarded by mutex_
    MC_Event started_;
    MC_Event idle_;  // set whenever no body runs
    std::atomic<std::uint32_t> thread_id_ = 0;
    std::atomic<bool> stop_requested_ = false;
};
