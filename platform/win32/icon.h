#pragma once

#include "platform/win32/gdi.h"
#include "platform/win32/window.h"

// Icons and the pictures of cursors. A handle only names its picture and owns nothing. From any thread.

using HICON = struct HICON__*;

inline constexpr WORD IDI_APPLICATION = 32512;
// Only the standard application icon, with a null instance.
HICON LoadIconA(HINSTANCE instance, WORD id);

struct ICONINFO {
    BOOL fIcon = FALSE;  // FALSE for a cursor
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;   // 1 bit, set where the picture is transparent
    HBITMAP hbmColor = nullptr;  // 32 bits with alpha, not premultiplied
};

// The picture, scaled down to at most 32 x 32. The caller deletes both bitmaps. A window's icon can be read
// while the window lives, a custom cursor while it is the one shown, a standard cursor never.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
