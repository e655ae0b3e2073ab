#include "platform/win32/hook.h"

#include <utility>

#include "platform/win32/cursor.h"
#include "platform/win32/last_error.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/mouse_watch.h"

namespace win32 {

MouseWatch::MouseWatch(HOOKPROC procedure) : procedure_(procedure) {
    GetCursorPos(&position_);
}

void MouseWatch::Poll() {
    constexpr std::chrono::seconds kRetryWithoutDisplay{1};
    const auto now = std::chrono::steady_clock::now();
    if (now < next_look_) return;

    MSLLHOOKSTRUCT event;
    const bool seen = GetCursorPos(&event.pt);
    next_look_ = now + (seen ? std::chrono::milliseconds(kIntervalMs) : kRetryWithoutDisplay);
    if (seen && std::exchange(position_, event.pt) != event.pt) {
        procedure_(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&event));
    }
}

}  // namespace win32

HHOOK SetWindowsHookExA(int type, HOOKPROC procedure, HINSTANCE, DWORD thread_id) {
    auto& watch = win32::MessageQueue::Current().mouse_watch;
    if (type != WH_MOUSE_LL || !procedure || thread_id || watch) {
        return win32::Fail(ERROR_INVALID_PARAMETER, nullptr);
    }
    return reinterpret_cast<HHOOK>(&watch.emplace(procedure));
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& watch = win32::MessageQueue::Current().mouse_watch;
    if (!watch || hook != reinterpret_cast<HHOOK>(&*watch)) return win32::Fail(ERROR_INVALID_HANDLE, FALSE);
    watch.reset();
    return TRUE;
}
