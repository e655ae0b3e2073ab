#pragma once

#include "platform/win32/types.h"

// Messages, and the queue that every thread has. The layer has no thread of its own: what happens on the
// display becomes messages while the window's thread is inside GetMessageA or PeekMessageA.

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;  // lParam: the client area's width and height
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;  // wParam: bits per pixel; lParam: the primary's size
inline constexpr UINT WM_GETICON = 0x007F;
inline constexpr UINT WM_NCPAINT = 0x0085;  // the window was shown or resized
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;

// wParam: the virtual key; lParam: KF_ flags in the high word.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;

// wParam: MK_ flags; lParam: the point in the client area.
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;  // the delta in wParam's high word; the point on the screen

inline constexpr UINT WM_WTSSESSION_CHANGE = 0x02B1;  // never raised by this layer
inline constexpr UINT WM_DPICHANGED = 0x02E0;         // never raised by this layer
inline constexpr UINT WM_APP = 0x8000;                // the first of a program's own messages

inline constexpr WORD KF_EXTENDED = 0x0100;
inline constexpr WORD KF_ALTDOWN = 0x2000;
inline constexpr WORD KF_REPEAT = 0x4000;
inline constexpr WORD KF_UP = 0x8000;

inline constexpr WORD MK_LBUTTON = 0x0001;
inline constexpr WORD MK_RBUTTON = 0x0002;
inline constexpr WORD MK_SHIFT = 0x0004;
inline constexpr WORD MK_CONTROL = 0x0008;
inline constexpr WORD MK_MBUTTON = 0x0010;

inline constexpr int WHEEL_DELTA = 120;  // one notch away from the user

constexpr LPARAM MAKELPARAM(int low, int high) {
    return MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high));
}
constexpr int GET_X_LPARAM(LPARAM lparam) {
    return static_cast<SHORT>(lparam);
}
constexpr int GET_Y_LPARAM(LPARAM lparam) {
    return static_cast<SHORT>(lparam >> 16);
}
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM wparam) {
    return static_cast<SHORT>(HIWORD(wparam));
}

struct MSG {
    HWND hwnd = 0;  // 0 for a message to the thread
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Waits for the calling thread's next message. Returns 0 for WM_QUIT and -1 for an error.
// There are no filters: `window`, `first` and `last` must be 0.
BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last);

inline constexpr UINT PM_REMOVE = 0x0001;  // the only mode
// As GetMessageA, but returns at once, and FALSE when there is no message.
BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT mode);

// No character messages are made.
inline BOOL TranslateMessage(const MSG*) {
    return FALSE;
}
LRESULT DispatchMessageA(const MSG* message);

// From any thread. A message for a thread that has not yet asked for one waits for it.
BOOL PostThreadMessageA(DWORD thread_id, UINT message, WPARAM wparam, LPARAM lparam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exit_code);

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
