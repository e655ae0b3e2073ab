#pragma once

#include "platform/win32/icon.h"

// The desktop's cursor. From any thread.

using HCURSOR = HICON;

inline constexpr WORD IDC_ARROW = 32512;
inline constexpr WORD IDC_IBEAM = 32513;
inline constexpr WORD IDC_WAIT = 32514;
inline constexpr WORD IDC_CROSS = 32515;
inline constexpr WORD IDC_UPARROW = 32516;
inline constexpr WORD IDC_SIZENWSE = 32642;
inline constexpr WORD IDC_SIZENESW = 32643;
inline constexpr WORD IDC_SIZEWE = 32644;
inline constexpr WORD IDC_SIZENS = 32645;
inline constexpr WORD IDC_SIZEALL = 32646;
inline constexpr WORD IDC_NO = 32648;
inline constexpr WORD IDC_HAND = 32649;
inline constexpr WORD IDC_APPSTARTING = 32650;
inline constexpr WORD IDC_HELP = 32651;
// Only the standard cursors, with a null instance. It needs no display.
HCURSOR LoadCursorA(HINSTANCE instance, WORD id);

// This machine has no cursor files: always null.
HCURSOR LoadCursorFromFileA(const char* path);
inline BOOL DestroyCursor(HCURSOR) {
    return TRUE;
}

inline constexpr DWORD CURSOR_SHOWING = 1;

struct CURSORINFO {
    DWORD cbSize = sizeof(CURSORINFO);
    DWORD flags = 0;
    HCURSOR hCursor = nullptr;  // LoadCursorA's handle when the cursor has a standard name
    POINT ptScreenPos;
};

// Fails when the X server withholds the cursor, as it may once the program that made it has gone.
BOOL GetCursorInfo(CURSORINFO* info);
BOOL GetCursorPos(POINT* point);
