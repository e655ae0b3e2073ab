#pragma once

#include "platform/win32/types.h"

// What can be asked about any X window, whichever program made it; from any thread. For a window that has
// gone, and without a display, a call returns 0 and sets the last error. A top-level window is the
// program's own, never the frame that a window manager puts around it.

BOOL IsWindow(HWND window);
// Also true of a minimised window.
BOOL IsWindowVisible(HWND window);

BOOL GetClientRect(HWND window, RECT* rect);
// In screen coordinates (see metrics.h), without the window manager's frame.
BOOL GetWindowRect(HWND window, RECT* rect);

HWND GetDesktopWindow();

inline constexpr UINT GW_HWNDNEXT = 2;  // the top-level window behind this one
inline constexpr UINT GW_OWNER = 4;     // the window that this one is a dialog of
inline constexpr UINT GW_CHILD = 5;     // of the desktop: the front-most top-level window
HWND GetWindow(HWND window, UINT relation);

// The top-level window that receives the keys.
HWND GetForegroundWindow();

// Gives the process of any window (0 when unknown), and returns the thread of one of our own.
DWORD GetWindowThreadProcessId(HWND window, DWORD* process_id);

// `capacity` counts the terminator; the result does not.
int GetClassNameW(HWND window, WCHAR* name, int capacity);
int GetWindowTextW(HWND window, WCHAR* title, int capacity);

inline constexpr UINT SMTO_BLOCK = 0x0001;
inline constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
inline constexpr WPARAM ICON_SMALL = 0;
// Answers WM_GETTEXT and WM_GETICON from the window's properties, so a hung program never delays it.
// Any other message fails.
LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT flags,
                            UINT timeout_ms, ULONG_PTR* result);

inline constexpr int GCLP_HICONSM = -34;
// X keeps icons with windows and not with classes, so there is never one.
inline ULONG_PTR GetClassLongPtrW(HWND, int) {
    return 0;
}
