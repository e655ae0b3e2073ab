#pragma once

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <thread>

#include "platform/conference/transport/log.h"

namespace conference {

// An I/O context with the one thread that runs it.
class IoThread {
public:
    asio::io_context& context() { return context_; }

    void Start() {
        thread_ = std::thread([this] { Run(); });
    }

    // Runs `last` on the thread, then waits until nothing is pending there. Required after Start.
    template <class Task>
    void Finish(Task last) {
        if (!thread_.joinable()) return;
        asio::post(context_, std::move(last));
        work_.reset();
        thread_.join();
    }

private:
    void Run() {
        while (!context_.stopped()) {
            try {
                context_.run();
            } catch (const std::exception& error) {
                CONFERENCE_TRACE(ERROR, "a task failed: " << error.what());
            }
        }
    }

    asio::io_context context_{1};
    asio::executor_work_guard<asio::io_context::executor_type> work_{context_.get_executor()};
    std::thread thread_;
};

}  // namespace conference
