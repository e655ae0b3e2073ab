#include "platform/util/thread.h"

#include <unistd.h>

#include <system_error>

#include "platform/util/trace.h"

MC_Thread::MC_Thread() {
    idle_.set_event();
}

MC_Thread::~MC_Thread() {
    stop(MC_INFINITE);
}

bool MC_Thread::create() {
    const std::lock_guard lock(mutex_);
    if (!idle_.wait(0)) return false;
    if (thread_.joinable()) thread_.join();

    stop_requested_ = false;
    started_.reset_event();
    idle_.reset_event();
    try {
        thread_ = std::thread(&MC_Thread::run_body, this);
    } catch (const std::system_error&) {
        idle_.set_event();
        return false;
    }
    return started_.wait(MC_INFINITE);
}

bool MC_Thread::stop(std::uint32_t timeout_ms) {
    if (thread_id_ == static_cast<std::uint32_t>(gettid()) || !idle_.wait(timeout_ms)) return false;
    const std::lock_guard lock(mutex_);
    if (idle_.wait(0) && thread_.joinable()) thread_.join();
    return true;
}

void MC_Thread::run_body() {
    thread_id_ = gettid();
    started_.set_event();
    try {
        thread_run();
    } catch (const std::exception& error) {
        MC_TRACE(MC_TRACE_ERROR, "[util] ", "a thread ended with an exception: " << error.what());
    }
    thread_id_ = 0;
    idle_.set_event();
}
