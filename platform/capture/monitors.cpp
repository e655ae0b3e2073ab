#include "platform/x11/monitors.h"

#include <cstdlib>
#include <mutex>

#include "platform/capture/capture_manager.h"
#include "platform/capture/server.h"

namespace {

// The connection is kept, because a server may reset itself when its last client leaves.
std::vector<x11::Monitor> ReadMonitors() {
    static std::mutex mutex;
    static std::unique_ptr<x11::Connection> display;  // guarded by mutex, as is its name
    static std::string display_name;

    const std::lock_guard lock(mutex);
    const char* variable = std::getenv("DISPLAY");
    const std::string wanted_name = variable ? variable : "";
    if (!display || display_name != wanted_name || !display->Sync()) {
        display = x11::Connection::Open();
        display_name = wanted_name;
    }
    if (!display) {
        CAPTURE_TRACE(MC_TRACE_WARNING, "no monitors: the display cannot be opened");
        return {};
    }
    while (display->PollEvent()) {
        // Every client is told of keyboard changes, wanted or not.
    }
    return x11::Monitors(*display);
}

}  // namespace

std::uint32_t CapMgr_GetMonitorCount() {
    return static_cast<std::uint32_t>(ReadMonitors().size());
}

std::uint32_t CapMgr_GetPrimaryMonitorIndex() {
    return 0;
}

bool CapMgr_GetMonitorInfo(std::uint32_t index, CapMgrMonitorInfo* info) {
    const std::vector<x11::Monitor> monitors = ReadMonitors();
    if (!info || index >= monitors.size()) return false;
    const x11::Rect& bounds = monitors[index].bounds;
    *info = {.dwIndex = index,
             .rcMonitor = {bounds.x, bounds.y, bounds.right(), bounds.bottom()},
             .bPrimary = index == CapMgr_GetPrimaryMonitorIndex()};
    monitors[index].name.copy(info->szName, sizeof info->szName - 1);
    return true;
}

void CapMgr_OnMonitorInfoChange() {}
void CapMgr_UpdateMonitor() {}
void CapMgr_DestroyMonitor() {}
void CapMgr_GenerateMonitor(std::uint32_t /*width*/, std::uint32_t /*height*/, std::uint32_t /*bit_count*/) {}
