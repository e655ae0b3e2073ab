/*
 * Runs tasks from any thread on the thread that made the loop, between its window messages. Add
 * queues a task and posts one message for it; for each such message, Run takes one task. Idle
 * tasks give way even to ordinary tasks posted after them.
 */
#include "host/main_loop.h"

#include "host/console.h"

namespace host {
namespace {

constexpr UINT kRunTask = WM_APP;

}  // namespace

void MainLoop::Post(std::function<void()> task) {
    Add(tasks_, std::move(task));
}

void MainLoop::PostWhenIdle(std::function<void()> task) {
    Add(idle_tasks_, std::move(task));
}

void MainLoop::Add(Queue& queue, std::function<void()> task) {
    const std::lock_guard lock(mutex_);
    queue.push_back(std::move(task));
    PostThreadMessageA(thread_id_, kRunTask, 0, 0);
}

std::function<void()> MainLoop::TakeTask() {
    const std::lock_guard lock(mutex_);
    // The two are never both empty here, since each message stands for one queued task.
    Queue& queue = tasks_.empty() ? idle_tasks_ : tasks_;
    auto task = std::move(queue.front());
    queue.pop_front();
    return task;
}

void MainLoop::Run() {
    for (MSG message; GetMessageA(&message, 0, 0, 0) > 0;) {
        try {
            if (message.hwnd == 0 && message.message == kRunTask) {
                // The lock is released before the task runs, so a task may post another.
                TakeTask()();
            } else {
                DispatchMessageA(&message);
            }
        } catch (const std::exception& error) {
            Print("error: ", error.what());
        }
    }
}

}  // namespace host
