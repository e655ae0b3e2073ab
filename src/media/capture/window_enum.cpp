#include "media/capture/window_enum.h"

#include <algorithm>
#include <cwctype>
#include <unordered_set>

#include "platform/win32/icon.h"
#include "platform/win32/last_error.h"
#include "platform/win32/message.h"
#include "platform/win32/metrics.h"
#include "platform/win32/window_info.h"
#include "util/log.h"

namespace {

constexpr int kTextCapacity = 255;
constexpr UINT kEnumTitleTimeoutMs = 70;
constexpr UINT kIconTimeoutMs = 1000;
constexpr DWORD kOverlayStyle = WS_EX_TOPMOST | WS_EX_NOREDIRECTIONBITMAP;

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return std::towlower(x) == std::towlower(y); });
}

bool IsOverlay(HWND hWnd) {
    return (GetWindowLongA(hWnd, GWL_EXSTYLE) & kOverlayStyle) == kOverlayStyle;
}

void AsEnumTopWndProc(SsAppWndList& newList, const SsAppWndList& oldList, HWND hWnd) {
    const std::optional<std::u16string> title = AsGetWndTitle(hWnd, kEnumTitleTimeoutMs);
    if (!title) return;
    const auto known = std::find_if(oldList.begin(), oldList.end(), [&](const SsAppWnd& entry) {
        return entry.hWnd == hWnd && EqualsNoCase(entry.szWindowText, *title);
    });
    newList.push_back(known != oldList.end() ? *known : SsAppWnd{hWnd, *title, AsGetWndIcon(hWnd)});
}

void LogRect(const char* szWhat, const RECT& rect) {
    SS_INFO("=== CSsAppWndWin::LogDesktopInfo. " << szWhat << " L:" << rect.left << ", T:" << rect.top
                                                 << ", R:" << rect.right << ", B:" << rect.bottom);
}

}  // namespace

void AsEnumTopLevelWindow(SsAppWndList& list) {
    SsAppWndList newList;
    std::unordered_set<HWND> seen;  // windows that are restacked during the walk could lead it in a circle
    for (HWND hWnd = GetWindow(GetDesktopWindow(), GW_CHILD); hWnd && seen.insert(hWnd).second;
         hWnd = GetWindow(hWnd, GW_HWNDNEXT)) {
        if (AsIsAppWindow(hWnd) && !IsOverlay(hWnd)) AsEnumTopWndProc(newList, list, hWnd);
    }
    list = std::move(newList);
}

std::optional<std::u16string> AsGetWndTitle(HWND hWnd, UINT uiTimeoutMs) {
    WCHAR szText[kTextCapacity + 1] = {};
    GetClassNameW(hWnd, szText, kTextCapacity);
    if (EqualsNoCase(szText, u"ConsoleWindowClass")) return std::nullopt;

    ULONG_PTR length = 0;
    if (!SendMessageTimeoutW(hWnd, WM_GETTEXT, kTextCapacity, reinterpret_cast<LPARAM>(szText),
                             SMTO_BLOCK | SMTO_ABORTIFHUNG, uiTimeoutMs, &length)) {
        SS_INFO("=== AsEnumTopWndProc. Get Window Text "
                << (GetLastError() == ERROR_TIMEOUT ? "timeout" : "failed") << ". HWnd:" << hWnd);
    }
    if (szText[0] == 0 || EqualsNoCase(szText, u"Program Manager")) return std::nullopt;
    return szText;
}

void* AsGetWndIcon(HWND hWnd) {
    ULONG_PTR icon = 0;
    SendMessageTimeoutW(hWnd, WM_GETICON, ICON_SMALL, 0, SMTO_ABORTIFHUNG, kIconTimeoutMs, &icon);
    if (!icon) icon = GetClassLongPtrW(hWnd, GCLP_HICONSM);
    return icon ? reinterpret_cast<HICON>(icon) : LoadIconA(nullptr, IDI_APPLICATION);
}

bool AsIsAppWindow(HWND hWnd) {
    return IsWindowVisible(hWnd) && !GetWindow(hWnd, GW_OWNER);
}

void AsLogDesktopInfo(HWND hWnd) {
    if (mc_trace_level() < MC_TRACE_NORMAL) return;

    MONITORINFO monitor;
    if (GetMonitorInfoW(MonitorFromWindow(hWnd, MONITOR_DEFAULTTONULL), &monitor)) {
        LogRect("Window's monitor", monitor.rcMonitor);
    }
    const int iLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int iTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    LogRect("Virtual screen", {iLeft, iTop, iLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                               iTop + GetSystemMetrics(SM_CYVIRTUALSCREEN)});
    const auto logMonitor = [](HMONITOR, void*, RECT* pRect, LPARAM) -> BOOL {
        LogRect("Monitor", *pRect);
        return TRUE;
    };
    EnumDisplayMonitors(nullptr, nullptr, logMonitor, 0);
    if (RECT rect; GetWindowRect(GetDesktopWindow(), &rect)) LogRect("Desktop window", rect);
    if (RECT rect; GetClientRect(GetDesktopWindow(), &rect)) LogRect("Desktop client", rect);
}
