/*
 * Keeps a message queue per thread in a process-wide map, and gives a thread its posted messages
 * before those of its windows. Posting appends under the queue's mutex and signals an eventfd,
 * which ends the poll in Wait. A thread reaches its own queue through a thread-local pointer, and
 * the first such call also arranges for its queue and windows to be taken away when it ends. The
 * queue holds its event source weakly, so the windows decide how long the connection lasts.
 */
#include "platform/win32/message_queue.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/win32/event_source.h"
#include "platform/win32/immortal.h"
#include "platform/win32/own_window.h"

namespace win32 {
namespace {

struct Queues {
    std::mutex mutex;
    std::map<DWORD, std::shared_ptr<MessageQueue>> by_thread;  // guarded by mutex
};

Queues& TheQueues() {
    static Immortal<Queues> queues;
    return *queues;
}

bool ThreadExists(DWORD thread_id) {
    // Signal 0 delivers nothing; the call just tells whether this process has a thread with that
    // id.
    return tgkill(getpid(), static_cast<pid_t>(thread_id), 0) == 0;
}

// Plain, so that it can still be read by the destructors that run as a thread or the process ends.
thread_local MessageQueue* t_queue = nullptr;

// Takes a thread's queue and windows away when it ends.
struct ThreadEnd {
    ~ThreadEnd() {
        for (const auto& window : WindowsOfThread(GetCurrentThreadId())) {
            RemoveOwnWindow(window->id);
        }
        // Cleared before the map gives up its share, so that code running later in the thread's
        // end finds null and not a queue that is gone.
        t_queue = nullptr;
        Queues& queues = TheQueues();
        const std::lock_guard lock(queues.mutex);
        queues.by_thread.erase(GetCurrentThreadId());
    }
};

bool IsInput(UINT message) {
    return (message >= WM_KEYDOWN && message <= WM_SYSKEYUP) ||
           (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

}  // namespace

MessageQueue& MessageQueue::Current() {
    if (!t_queue) {
        thread_local const ThreadEnd thread_end;
        // The map's share keeps the queue alive behind this plain pointer until ThreadEnd erases
        // the entry.
        t_queue = Of(GetCurrentThreadId()).get();
    }
    return *t_queue;
}

std::shared_ptr<MessageQueue> MessageQueue::Of(DWORD thread_id) {
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.mutex);
    if (const auto found = queues.by_thread.find(thread_id); found != queues.by_thread.end()) {
        return found->second;
    }
    // A thread that ended without ever asking for its messages has left its queue behind.
    std::erase_if(queues.by_thread, [](const auto& entry) { return !ThreadExists(entry.first); });
    if (!ThreadExists(thread_id)) return nullptr;
    return queues.by_thread[thread_id] = std::make_shared<MessageQueue>();
}

std::optional<bool> MessageQueue::WasKeyDown(int virtual_key) {
    const auto source = t_queue && t_queue->handling_input_ ? t_queue->source_.lock() : nullptr;
    if (!source) return std::nullopt;
    return source->input().IsKeyDown(virtual_key);
}

MessageQueue::MessageQueue() : wake_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

MessageQueue::~MessageQueue() {
    if (wake_fd_ >= 0) close(wake_fd_);
}

void MessageQueue::Post(const MSG& message) {
    const std::lock_guard lock(mutex_);
    posted_.push_back(message);
    eventfd_write(wake_fd_, 1);
}

std::optional<MSG> MessageQueue::Take() {
    EndHandling();
    // The hook procedure runs before the posted messages are looked at, so one that it posts to
    // this thread can be returned by this same call.
    if (mouse_watch) mouse_watch->Poll();
    const std::optional<MSG> posted = TakePosted();
    return posted ? posted : TakeFromWindows();
}

std::optional<MSG> MessageQueue::TakePosted() {
    const std::lock_guard lock(mutex_);
    if (posted_.empty()) return std::nullopt;
    const MSG message = posted_.front();
    posted_.pop_front();
    return message;
}

std::optional<MSG> MessageQueue::TakeFromWindows() {
    const std::shared_ptr<EventSource> source = source_.lock();
    if (!source) return std::nullopt;
    while (const std::optional<MSG> message = source->Next()) {
        // Events can still arrive for a window that has left the table; they are dropped.
        if (!FindOwnWindow(message->hwnd)) continue;
        if (message->message != WM_DESTROY) {
            handling_input_ = IsInput(message->message);
            return message;
        }
        // The caller does not get this message from here: the window is destroyed on the spot and
        // the loop goes on to the next event.
        DestroyWindow(message->hwnd);
    }
    return std::nullopt;
}

bool MessageQueue::Wait() {
    if (wake_fd_ < 0) return false;
    const std::shared_ptr<EventSource> source = source_.lock();
    // poll skips a negative descriptor, so a thread without windows waits for posts alone.
    pollfd watched[] = {{wake_fd_, POLLIN}, {source ? source->display().fd() : -1, POLLIN}};
    const int timeout_ms = mouse_watch ? MouseWatch::kIntervalMs : -1;
    if (poll(watched, std::size(watched), timeout_ms) < 0) return errno == EINTR;

    eventfd_t wakes = 0;
    // One read resets the counter however many posts raised it. After a wait, the caller must
    // therefore take messages until there are none, or a second one could lie unnoticed through
    // the next wait.
    if (watched[0].revents) eventfd_read(wake_fd_, &wakes);
    return true;
}

std::shared_ptr<EventSource> MessageQueue::OpenSource() {
    std::shared_ptr<EventSource> source = source_.lock();
    // source_ does not keep the new connection open, so the caller must hold on to the returned
    // pointer.
    if (!source || !source->display().Sync()) source_ = source = EventSource::Open();
    return source;
}

}  // namespace win32
