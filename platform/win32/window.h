#pragma once

#include "platform/win32/gdi.h"
#include "platform/win32/types.h"

// Window classes, and the top-level windows that this process makes from them. A window belongs to the
// thread that made it: its messages are queued there, and it goes when that thread ends. Every call may
// come from any thread. Strings are UTF-8. A call that fails returns 0 and sets the last error.

using ATOM = WORD;
using HINSTANCE = HMODULE;
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The executable's handle for a null name; no other module is known.
HMODULE GetModuleHandleA(const char* name);

// ---- Classes

inline constexpr UINT CS_DBLCLKS = 0x0008;  // a quick second press becomes a double-click message

struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;  // window bytes, for SetWindowLongPtrA
    HINSTANCE hInstance = nullptr;
    void* hIcon = nullptr;           // without effect
    void* hCursor = nullptr;         // without effect
    HBRUSH hbrBackground = nullptr;  // stays the caller's; null is black
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

ATOM RegisterClassA(const WNDCLASSA* window_class);
// Fails while a window of the class exists.
BOOL UnregisterClassA(const char* class_name, HINSTANCE instance);

// ---- Windows

inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_POPUP = 0x80000000;  // left alone by the window manager

inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;      // a pop-up stays above the ordinary windows
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;  // input goes to what lies beneath
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_LAYERED = 0x00080000;  // see layered_window.h
inline constexpr DWORD WS_EX_NOREDIRECTIONBITMAP = 0x00200000;

// The size is that of the client area. `owner` may be 0; `menu` and `parameter` are not used.
HWND CreateWindowExA(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y,
                     int width, int height, HWND owner, void* menu, HINSTANCE instance, void* parameter);

// Called on the window's own thread, it first hands WM_DESTROY to the procedure. The same happens inside
// GetMessageA when another program destroys the window or the display goes away.
BOOL DestroyWindow(HWND window);

// A window of this process with that class, or 0. `title` must be null.
HWND FindWindowA(const char* class_name, const char* title);

// Destroys the window on WM_CLOSE and ignores the rest.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// ---- Place and visibility

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;
// Returns whether the window was shown before.
BOOL ShowWindow(HWND window, int command);

inline constexpr HWND HWND_TOP = 0;
inline constexpr HWND HWND_TOPMOST = ~HWND{0};
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
// A window without area is not on the screen, even when shown.
BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int width, int height, UINT flags);

// The X server paints the background by itself, so this has nothing to do.
inline BOOL UpdateWindow(HWND) {
    return TRUE;
}

// ---- Window bytes and styles

// `offset` is into the class's window bytes. Returns the previous value.
LONG_PTR SetWindowLongPtrA(HWND window, int offset, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND window, int offset);

inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
// Of any X window. Another program's has WS_POPUP or WS_OVERLAPPEDWINDOW, and WS_EX_LAYERED when it can be
// translucent.
LONG GetWindowLongA(HWND window, int index);
