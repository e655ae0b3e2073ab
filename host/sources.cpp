/*
 * Finds the monitors, windows and cameras of this machine, prints them, and checks or applies a
 * Source that names some of them. CheckSource looks everything up and throws; SelectSource passes
 * the names on without looking, so the check belongs before it. Monitors go by their index,
 * windows by their handle and cameras by their id, the same values that ListSources prints.
 */
#include "host/sources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "host/console.h"
#include "host/sink.h"
#include "platform/capture/capture_manager.h"
#include "platform/util/unicode.h"
#include "platform/video/capture.h"
#include "platform/win32/window_info.h"

namespace host {
namespace {

// SH_GetAppList refuses an array that is too small instead of filling part of it, so with more
// windows than this the listing fails.
constexpr std::size_t kMaxListedWindows = 1024;

std::string Hex(SsWindow window) {
    return (std::ostringstream() << "0x" << std::hex << window).str();
}

// The right and bottom edges lie just outside: left 1920 and right 3840 make a width of 1920.
SsSize SizeOf(const RECT& rect) {
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The primary monitor comes first.
std::vector<CapMgrMonitorInfo> Monitors(const Component& component) {
    std::uint32_t count = 0;
    Check(component->SH_GetDisplayCount(&count), "count the monitors");
    std::vector<CapMgrMonitorInfo> monitors(count);
    // The position in the vector is the library's index, which is why CheckSource can compare a
    // monitor number with the size.
    for (std::uint32_t index = 0; index < count; ++index) {
        Check(component->SH_GetDisplayInfo(index, &monitors[index]), "read a monitor");
    }
    return monitors;
}

// Through the library, so that a process that only serves does not load the codecs.
std::vector<QOR_V_CameraInfo> Cameras() {
    std::vector<QOR_V_CameraInfo> cameras;
    // The number found so far is the next index to ask for, so each success has to be stored
    // before the next call. The first answer other than QOR_V_OK ends the list.
    for (QOR_V_CameraInfo camera;
         LIBRARY_FUNCTION(QOR_V_Engine_EnumCamera)(cameras.size(), &camera) == QOR_V_OK;) {
        cameras.push_back(camera);
    }
    return cameras;
}

bool CameraExists(const std::string& id) {
    // A video file can stand in for a camera. Its path must leave room for the final zero in
    // szCameraID, or SelectSource would cut it to another name.
    if (id.ends_with(".y4m"))
        return id.size() < sizeof(SsCameraInfo::szCameraID) && std::filesystem::is_regular_file(id);
    return std::ranges::any_of(Cameras(),
                               [&](const QOR_V_CameraInfo& camera) { return camera.szCameraID == id; });
}

void ListWindows(const Component& component) {
    std::vector<SsAppWndInfo> windows(kMaxListedWindows);
    // Goes in as the room in the array and comes back as the number of windows, to which the
    // vector then shrinks.
    std::uint32_t count = windows.size();
    Check(component->SH_GetAppList(windows.data(), &count), "list the windows");
    windows.resize(count);
    for (const SsAppWndInfo& window : windows) {
        std::string title = mc_to_utf8(window.szWindowText ? window.szWindowText : u"");
        // The text is the host's to free, and only after the conversion has read it; a null is
        // fine.
        std::free(window.szWindowText);
        // Any program chooses its title, and must not get to write to the terminal with it.
        std::ranges::replace_if(
            title, [](unsigned char c) { return c < ' '; }, ' ');
        Print("window ", Hex(window.hWnd), ' ', title);
    }
}

}  // namespace

void ListSources() {
    // Declared before the component so that it is destroyed after it, as RegSink demands.
    IgnoringSink sink;
    const Component component(sink, 0);
    for (const CapMgrMonitorInfo& monitor : Monitors(component)) {
        const auto [width, height] = SizeOf(monitor.rcMonitor);
        // A second monitor to the right prints as `1920x1080+1920+0`; one to the left has a
        // negative position, as in `+-1920+0`.
        Print("monitor ", monitor.dwIndex, ' ', width, 'x', height, '+', monitor.rcMonitor.left, '+',
              monitor.rcMonitor.top, ' ', monitor.szName, monitor.bPrimary ? " (primary)" : "");
    }
    ListWindows(component);
    for (const QOR_V_CameraInfo& camera : Cameras()) {
        Print("camera ", camera.szCameraID, ' ', camera.szCameraName);
    }
}

void CheckSource(const Component& component, const Source& source) {
    const auto refuse = [](const std::string& what) {
        throw std::runtime_error("there is no " + what + " (see `screenshare list`)");
    };
    // An empty optional compares less than any number, so an unset monitor passes and is not
    // dereferenced. Of two monitors, 1 passes and 2 is refused.
    if (source.monitor >= Monitors(component).size()) refuse("monitor " + std::to_string(*source.monitor));
    for (const SsWindow window : source.windows) {
        if (!IsWindow(window)) refuse("window " + Hex(window));
    }
    if (!source.camera.empty() && !CameraExists(source.camera)) refuse("camera " + source.camera);
}

void SelectSource(const Component& component, const Source& source) {
    // A camera wins over windows, and windows win over the whole desktop.
    const SsShareType type = !source.camera.empty()    ? SS_SHARE_TYPE_CAMERA
                             : !source.windows.empty() ? SS_SHARE_TYPE_APP
                                                       : SS_SHARE_TYPE_DESKTOP;
    Check(component->SH_SetSharingType(type), "choose what to share");
    if (source.monitor) Check(component->SH_SetSharingDisplayIndex(*source.monitor), "choose the monitor");
    for (const SsWindow window : source.windows) {
        Check(component->SH_SetSharingApp(window, SS_APP_ADD), "share window " + Hex(window));
    }
    if (type == SS_SHARE_TYPE_CAMERA) {
        SsCameraInfo camera{.szCameraName = "camera"};
        // `copy` writes no final zero; the initializer above has already cleared the array, and
        // its last byte stays untouched.
        source.camera.copy(camera.szCameraID, sizeof camera.szCameraID - 1);
        Check(component->SH_SetSharingCamera(camera), "choose the camera");
    }
}

SsSize MonitorSize(const Component& component, const Source& source) {
    CapMgrMonitorInfo monitor;
    Check(component->SH_GetDisplayInfo(source.monitor.value_or(0), &monitor), "read the monitor");
    return SizeOf(monitor.rcMonitor);
}

}  // namespace host
