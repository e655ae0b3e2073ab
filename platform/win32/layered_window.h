#pragma once

#include "platform/win32/types.h"

// A window of our own with WS_EX_LAYERED shows nothing until it is painted, and again nothing once it has
// been hidden or resized. From any thread.

inline constexpr DWORD LWA_COLORKEY = 1;  // the only attribute
// From the next PaintWindow on, pixels of exactly this colour are holes in the window.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags);

namespace win32 {

// Replaces the whole picture of a window of our own, and has shown it on return. The window keeps it while
// other windows pass over it. Pixels are the bytes blue, green, red and one that is ignored; `stride` is
// the bytes from one row to the next.
BOOL PaintWindow(HWND window, const void* pixels, int width, int height, int stride);

}  // namespace win32
