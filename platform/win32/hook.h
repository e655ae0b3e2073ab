#pragma once

#include "platform/win32/window.h"

// The low-level mouse hook. It reports WM_MOUSEMOVE for the whole desktop, however the pointer was moved,
// on the thread that set it and while that thread is inside GetMessageA or PeekMessageA. Moves less than
// 8 ms apart are reported as one. A thread has one hook at a time, and removes it itself.

using HHOOK = struct HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM message, LPARAM event);

inline constexpr int WH_MOUSE_LL = 14;
inline constexpr int HC_ACTION = 0;

// What `event` points to.
struct MSLLHOOKSTRUCT {
    POINT pt;
};

// `thread_id` must be 0.
HHOOK SetWindowsHookExA(int type, HOOKPROC procedure, HINSTANCE instance, DWORD thread_id);
BOOL UnhookWindowsHookEx(HHOOK hook);

// Hooks only watch, so there is no chain to pass an event along.
inline LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) {
    return 0;
}
