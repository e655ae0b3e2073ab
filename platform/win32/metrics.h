#pragma once

#include "platform/win32/types.h"

// The monitors. Screen coordinates are those of the X root window, so the primary monitor need not lie
// at (0, 0). From any thread; without a display, a call returns 0.

inline constexpr int SM_CXSCREEN = 0;  // of the primary monitor
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_XVIRTUALSCREEN = 76;  // of the rectangle around all monitors
inline constexpr int SM_YVIRTUALSCREEN = 77;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;
inline constexpr int SM_CMONITORS = 80;
int GetSystemMetrics(int index);

inline constexpr UINT USER_DEFAULT_SCREEN_DPI = 96;
// The desktop's Xft.dpi setting; the default where there is none, or no display.
UINT GetDpiForSystem();

struct DEVMODEW {
    WORD dmSize = sizeof(DEVMODEW);
    POINT dmPosition;
    DWORD dmBitsPerPel = 0;
    DWORD dmPelsWidth = 0;
    DWORD dmPelsHeight = 0;
};

inline constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFF;
// Only the current mode of the primary monitor (a null `device`) can be read.
BOOL EnumDisplaySettingsW(const WCHAR* device, DWORD mode_number, DEVMODEW* mode);

// Valid until the monitors change.
using HMONITOR = struct HMONITOR__*;

inline constexpr DWORD MONITORINFOF_PRIMARY = 1;
struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    DWORD dwFlags = 0;
};
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);

inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
// The monitor that shows most of the window.
HMONITOR MonitorFromWindow(HWND window, DWORD fallback);

// Calls `visit` for each monitor until it returns FALSE. `dc` and `clip` are not used.
using MONITORENUMPROC = BOOL (*)(HMONITOR monitor, void* dc, RECT* rect, LPARAM data);
BOOL EnumDisplayMonitors(void* dc, const RECT* clip, MONITORENUMPROC visit, LPARAM data);
