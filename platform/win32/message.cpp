#include "platform/win32/message.h"

#include <unistd.h>

#include "platform/win32/last_error.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/own_window.h"

using win32::Fail;
using win32::MessageQueue;

namespace {

constexpr BOOL kGetMessageFailed = -1;

BOOL Post(DWORD thread_id, const MSG& message) {
    const std::shared_ptr<MessageQueue> queue = MessageQueue::Of(thread_id);
    if (!queue) return Fail(ERROR_INVALID_THREAD_ID, FALSE);
    queue->Post(message);
    return TRUE;
}

}  // namespace

BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last) {
    if (!message || window || first || last) return Fail(ERROR_INVALID_PARAMETER, kGetMessageFailed);
    while (!PeekMessageA(message, 0, 0, 0, PM_REMOVE)) {
        if (!MessageQueue::Current().Wait()) return Fail(ERROR_NOT_ENOUGH_MEMORY, kGetMessageFailed);
    }
    return message->message != WM_QUIT;
}

BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT mode) {
    if (!message || window || first || last || mode != PM_REMOVE) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    const std::optional<MSG> taken = MessageQueue::Current().Take();
    if (taken) *message = *taken;
    return taken.has_value();
}

LRESULT DispatchMessageA(const MSG* message) {
    const auto window = message && message->hwnd ? win32::FindOwnWindow(message->hwnd) : nullptr;
    if (!window) return 0;
    const LRESULT result =
        window->window_class->procedure(message->hwnd, message->message, message->wParam, message->lParam);
    MessageQueue::Current().EndHandling();
    return result;
}

BOOL PostThreadMessageA(DWORD thread_id, UINT message, WPARAM wparam, LPARAM lparam) {
    return Post(thread_id, {0, message, wparam, lparam});
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto target = win32::FindOwnWindow(window);
    return target && Post(target->thread_id, {window, message, wparam, lparam});
}

void PostQuitMessage(int exit_code) {
    MessageQueue::Current().Post({0, WM_QUIT, static_cast<WPARAM>(exit_code)});
}

DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(gettid());
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}
