#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/types.h"

// A window that the user may be offered for sharing.
struct SsAppWnd {
    HWND hWnd = 0;
    std::u16string szWindowText;
    void* hIcon = nullptr;
    bool bChecked = false;
};

using SsAppWndList = std::vector<SsAppWnd>;

// Lists the desktop's windows, front to back. An entry whose window and title are unchanged is kept as it is.
void AsEnumTopLevelWindow(SsAppWndList& list);

// Nothing for a window that is never offered: a console, the shell's desktop, one without a title.
// A window that does not tell its title in time goes by its class name.
std::optional<std::u16string> AsGetWndTitle(HWND hWnd, UINT uiTimeoutMs);

void* AsGetWndIcon(HWND hWnd);

// Visible, and not another window's dialog.
bool AsIsAppWindow(HWND hWnd);

// Logs where the window lies among the monitors.
void AsLogDesktopInfo(HWND hWnd);
