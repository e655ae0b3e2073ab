#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/win32/message.h"

namespace host {

// The message loop of the thread that makes it, which is the one thread that calls the component.
class MainLoop {
public:
    // From any thread. Tasks run in the order of posting.
    void Post(std::function<void()> task);
    // The same, but behind every other task: a command finds the effects of the one before it reported.
    void PostWhenIdle(std::function<void()> task);

    // Until PostQuitMessage. What a task or a window throws is printed as an error event.
    void Run();

private:
    using Queue = std::deque<std::function<void()>>;

    void Add(Queue& queue, std::function<void()> task);
    std::function<void()> TakeTask();

    const DWORD thread_id_ = GetCurrentThreadId();
    std::mutex mutex_;  // guards the queues; one message is posted for each task in them
    Queue tasks_;
    Queue idle_tasks_;
};

}  // namespace host
