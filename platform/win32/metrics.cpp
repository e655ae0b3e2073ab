/*
 * Answers questions about the monitors, the display mode and the desktop's DPI over the shared X
 * connection. The monitor calls ask for the layout anew and keep none between calls. The list's
 * first entry serves as the primary monitor, and a handle is just a position in the list, so it is
 * checked against the current layout and may mean another monitor after a change.
 */
#include "platform/win32/metrics.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/win32/monitor_layout.h"
#include "platform/win32/shared_display.h"
#include "platform/win32/window_info.h"
#include "platform/x11/monitors.h"
#include "platform/x11/window.h"

namespace {

// The primary first; empty without a display.
std::vector<RECT> CurrentMonitors() {
    const win32::Display display = win32::SharedDisplay();
    return display ? win32::MonitorLayout(*display) : std::vector<RECT>();
}

// A handle is the monitor's place in that list, counted from 1.
HMONITOR HandleOf(std::size_t index) {
    return reinterpret_cast<HMONITOR>(index + 1);
}
std::size_t IndexOf(HMONITOR monitor) {
    // Null wraps around to the largest std::size_t, so the range check in GetMonitorInfoW refuses
    // it like a handle past the end.
    return reinterpret_cast<std::size_t>(monitor) - 1;
}

// The list must not be empty, as the first rectangle is the starting value. With left, top, right,
// bottom, (0, 0, 1920, 1080) and (1920, -200, 3200, 824) give (0, -200, 3200, 1080).
RECT Around(const std::vector<RECT>& rects) {
    RECT all = rects.front();
    for (const RECT& rect : rects) {
        all = {std::min(all.left, rect.left), std::min(all.top, rect.top), std::max(all.right, rect.right),
               std::max(all.bottom, rect.bottom)};
    }
    return all;
}

std::int64_t CommonArea(const RECT& a, const RECT& b) {
    const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Rectangles that lie apart give a negative side and touching ones a side of 0. Both sides are
    // tested before multiplying, since two negative ones would make a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

std::vector<RECT> win32::MonitorLayout(const x11::Connection& display) {
    std::vector<RECT> layout;
    for (const x11::Monitor& monitor : x11::Monitors(display)) {
        layout.push_back(ToRect(monitor.bounds));
    }
    return layout;
}

int GetSystemMetrics(int index) {
    const std::vector<RECT> monitors = CurrentMonitors();
    // Tested before front() and Around, which both need at least one monitor.
    if (monitors.empty()) return 0;
    const RECT& primary = monitors.front();
    const RECT all = Around(monitors);
    // clang-format off
    switch (index) {
        case SM_CXSCREEN:        return primary.right - primary.left;
        case SM_CYSCREEN:        return primary.bottom - primary.top;
        case SM_XVIRTUALSCREEN:  return all.left;
        case SM_YVIRTUALSCREEN:  return all.top;
        case SM_CXVIRTUALSCREEN: return all.right - all.left;
        case SM_CYVIRTUALSCREEN: return all.bottom - all.top;
        case SM_CMONITORS:       return static_cast<int>(monitors.size());
        default:                 return 0;
    }
    // clang-format on
}

UINT GetDpiForSystem() {
    constexpr int kMaxDpi = 9999;
    const win32::Display display = win32::SharedDisplay();
    std::istringstream resources(display ? x11::GetText(*display, display->root(), "RESOURCE_MANAGER") : "");
    // The property is read as lines of a name and a value: "Xft.dpi: 144" gives 144. A line with
    // another name, without a leading number in its second word, or with a number outside 1 to
    // 9999 is passed over, and the search goes on.
    for (std::string line; std::getline(resources, line);) {
        std::istringstream words(line);
        std::string name;
        int dpi = 0;
        if (words >> name >> dpi && name == "Xft.dpi:" && dpi > 0 && dpi <= kMaxDpi) return dpi;
    }
    return USER_DEFAULT_SCREEN_DPI;
}

BOOL EnumDisplaySettingsW(const WCHAR* device, DWORD mode_number, DEVMODEW* mode) {
    if (device || mode_number != ENUM_CURRENT_SETTINGS || !mode) {
        return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    const std::vector<RECT> monitors = CurrentMonitors();
    if (monitors.empty()) return FALSE;
    const RECT& primary = monitors.front();
    mode->dmPosition = {primary.left, primary.top};
    mode->dmBitsPerPel = win32::kBitsPerPixel;
    mode->dmPelsWidth = primary.right - primary.left;
    mode->dmPelsHeight = primary.bottom - primary.top;
    return TRUE;
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
    const std::vector<RECT> monitors = CurrentMonitors();
    const std::size_t index = IndexOf(monitor);
    if (!info || index >= monitors.size()) return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    info->rcMonitor = monitors[index];
    info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

HMONITOR MonitorFromWindow(HWND window, DWORD fallback) {
    const std::vector<RECT> monitors = CurrentMonitors();
    if (monitors.empty()) return nullptr;
    RECT bounds;
    GetWindowRect(window, &bounds);
    // max_element keeps the first of equals, so a tie goes to the monitor earlier in the list. A
    // window that overlaps none of them ends up with the primary, which is the answer below unless
    // the caller asked for null.
    const auto best = std::max_element(monitors.begin(), monitors.end(), [&](const RECT& a, const RECT& b) {
        return CommonArea(a, bounds) < CommonArea(b, bounds);
    });
    if (CommonArea(*best, bounds) == 0 && fallback == MONITOR_DEFAULTTONULL) return nullptr;
    return HandleOf(best - monitors.begin());
}

BOOL EnumDisplayMonitors(void*, const RECT*, MONITORENUMPROC visit, LPARAM data) {
    if (!visit) return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    std::vector<RECT> monitors = CurrentMonitors();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        // The rectangle belongs to this call's own list, so the callback must copy it if it is
        // wanted after the call.
        if (!visit(HandleOf(i), nullptr, &monitors[i], data)) break;
    }
    // A callback that stops early does not make the call fail; the result tells whether there were
    // monitors to visit.
    return !monitors.empty();
}
