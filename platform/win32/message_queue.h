#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/win32/message.h"
#include "platform/win32/mouse_watch.h"

// Private to the layer.
namespace win32 {

class EventSource;

// A thread's messages: those posted to it, and after them those of its windows.
class MessageQueue {
public:
    // The calling thread's; it lasts until the thread ends.
    static MessageQueue& Current();
    // Null when there is no such thread.
    static std::shared_ptr<MessageQueue> Of(DWORD thread_id);

    // Empty unless the calling thread is handling an input message.
    static std::optional<bool> WasKeyDown(int virtual_key);

    MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;
    ~MessageQueue();

    // Any thread.
    void Post(const MSG& message);

    // The rest is for the queue's own thread.

    std::optional<MSG> Take();
    // Returns when there may be something to take; false when it cannot wait.
    bool Wait();
    void EndHandling() { handling_input_ = false; }

    // The connection for a new window, open as long as a window holds it. Null without a display.
    std::shared_ptr<EventSource> OpenSource();

    std::optional<MouseWatch> mouse_watch;

private:
    std::optional<MSG> TakePosted();
    std::optional<MSG> TakeFromWindows();

    const int wake_fd_;
    std::mutex mutex_;
    std::deque<MSG> posted_;  // guarded by mutex_
    std::weak_ptr<EventSource> source_;
    bool handling_input_ = false;
};

}  // namespace win32
