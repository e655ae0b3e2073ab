#pragma once

#include "platform/win32/gdi.h"

// Display sizes in real pixels, even where a compatibility layer scales what the process is told.

class CAsUtil {
public:
    // Whether the host program runs under a DPI compatibility layer.
    static bool IsProcessDpiInfo();
    // Real pixels for each pixel that the process is told of.
    static double GetDpiScale();
};

int GetWindowDeviceCaps(HDC hDC, int iIndex);
int GetWindowSystemMetrics(int iIndex);
