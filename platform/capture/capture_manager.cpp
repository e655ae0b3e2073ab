/*
 * Keeps the running captures by id and passes each call on to the grabber of its capture. One lock
 * guards the map and is held just for a lookup or a change of it; each capture has a second lock
 * for its options and grabber, under which pictures are taken and windows chosen. The rates are
 * atomics outside that second lock, so they can be read and set while a picture is being taken. A
 * call that finds no capture, or no grabber where it needs one, falls back to a default answer.
 */
#include "platform/capture/capture_manager.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <map>
#include <mutex>

#include "platform/capture/grabber.h"

namespace {

using capture::Grabber;
using capture::Selection;

constexpr std::uint32_t kMinRate = 1;
constexpr std::uint32_t kDefaultMaxRate = 30;

struct Capture {
    std::atomic<std::uint32_t> max_rate = kDefaultMaxRate;
    // Starts at the largest value, so that the minimum of the two rates is max_rate until an
    // update.
    std::atomic<std::uint32_t> wanted_rate = std::numeric_limits<std::uint32_t>::max();

    std::mutex mutex;  // guards the two below
    capture::GrabberOptions options;
    std::unique_ptr<Grabber> grabber;  // null until the start
};

std::mutex captures_mutex;  // guards the two below
std::map<std::uint32_t, std::shared_ptr<Capture>> captures;
std::uint32_t last_id = 0;

// The returned pointer shares ownership, so a capture that is stopped meanwhile lives on until the
// caller lets go of it.
std::shared_ptr<Capture> Find(std::uint32_t id) {
    const std::lock_guard lock(captures_mutex);
    const auto found = captures.find(id);
    return found == captures.end() ? nullptr : found->second;
}

// Runs the action under the capture's lock; an unknown id gives `otherwise`, and so does an exception.
template <class Result, class Action>
Result WithCapture(std::uint32_t id, Result otherwise, Action action) {
    const std::shared_ptr<Capture> capture = Find(id);
    if (!capture) return otherwise;
    // The map's lock is free again by now, so a slow picture of one capture holds up neither the
    // others nor new ids.
    const std::lock_guard lock(capture->mutex);
    try {
        return action(*capture);
    } catch (const std::exception& error) {
        CAPTURE_TRACE(MC_TRACE_ERROR, "capture " << id << " failed: " << error.what());
        return otherwise;
    }
}

// Skips the action when the id is unknown or the capture has not started. The result of
// WithCapture is dropped, so callers that need an answer set a default first and let the action
// overwrite it.
template <class Action>
void WhileRunning(std::uint32_t id, Action action) {
    WithCapture(id, false, [&](Capture& capture) {
        if (capture.grabber) action(*capture.grabber);
        return true;
    });
}

capture::Picture Grab(std::uint32_t id, bool only_shared) {
    capture::Picture picture;
    WhileRunning(id, [&](Grabber& grabber) {
        // A request of the wrong kind leaves the picture at its default and does not touch the
        // grabber's state.
        if (grabber.only_shared() == only_shared) picture = grabber.Grab();
    });
    return picture;
}

// A handle too wide for X must not stand for the window in its low half.
xcb_window_t ToWindow(HWND window) {
    // For example, 0x100000005 gives 0 and not window 5.
    return window <= std::numeric_limits<xcb_window_t>::max() ? static_cast<xcb_window_t>(window) : 0;
}

void Choose(std::uint32_t id, std::set<xcb_window_t> Selection::*list, HWND window, bool chosen) {
    WhileRunning(id, [&](Grabber& grabber) { grabber.Choose(list, ToWindow(window), chosen); });
}

}  // namespace

std::uint32_t CapMgr_GenerateCaptureIndex() {
    const std::lock_guard lock(captures_mutex);
    // Counts up before use, so the first id is 1 and 0 stays free to mean no capture.
    captures[++last_id] = std::make_shared<Capture>();
    return last_id;
}

void CapMgr_SetCaptureFrameSize(std::uint32_t id, std::uint32_t width, std::uint32_t height) {
    WithCapture(id, false, [&](Capture& capture) {
        capture.options.width = width;
        capture.options.height = height;
        return true;
    });
}

std::uint32_t CapMgr_StartCapture(std::uint32_t id, std::uint32_t monitor, std::uint32_t /*method*/,
                                  std::uint32_t share_type, std::uint32_t /*custom_version*/,
                                  std::uint32_t /*reserved*/) {
    return WithCapture(id, CAPMGR_ERR_ID, [&](Capture& capture) {
        // A second start is refused and leaves the running grabber and the options alone. After a
        // failed start the pointer is still null, so the same id can be started again.
        if (capture.grabber) return CAPMGR_ERR_ID;
        capture.options.monitor = monitor;
        capture.options.only_shared = share_type == CAPMGR_SHARE_APP;
        return Grabber::Start(capture.options, capture.grabber);
    });
}

bool CapMgr_StopCapture(std::uint32_t id, std::uint32_t /*flush*/) {
    // Being declared before the lock, this pointer is released after it. If another thread is
    // still taking a picture, that thread's own pointer keeps the capture until it is done.
    const std::shared_ptr<Capture> ending = Find(id);  // so that it is destroyed outside the lock
    const std::lock_guard lock(captures_mutex);
    captures.erase(id);
    // Compares with the ids given so far, not with the map, so stopping the same capture twice
    // gives true both times.
    return id != 0 && id <= last_id;
}

void CapMgr_SetMaxFrameRate(std::uint32_t id, std::uint32_t rate) {
    if (const auto capture = Find(id)) capture->max_rate = std::max(rate, kMinRate);
}

void CapMgr_UpdateFrameRate(std::uint32_t id, std::uint32_t rate) {
    // Stored without regard to the maximum, which is applied on reading: a wanted 60 under a
    // maximum of 30 reads as 30, and as 60 once the maximum is raised to 60.
    if (const auto capture = Find(id)) capture->wanted_rate = std::max(rate, kMinRate);
}

std::uint32_t CapMgr_GetMaxFrameRate(std::uint32_t id) {
    const auto capture = Find(id);
    return capture ? capture->max_rate.load() : kMinRate;
}

std::uint32_t CapMgr_GetCurFrameRate(std::uint32_t id) {
    const auto capture = Find(id);
    return capture ? std::min(capture->wanted_rate.load(), capture->max_rate.load()) : kMinRate;
}

bool CapMgr_IsSerialCapMode(std::uint32_t /*id*/) {
    return true;
}

CapMgrScreenData CapMgr_CaptureScreenBuffer(std::uint32_t id) {
    const capture::Picture picture = Grab(id, /*only_shared=*/false);
    return {.pScreenData = picture.pixels,
            .dwDataSize = picture.size,
            .dwWidth = picture.width,
            .dwHeight = picture.height};
}

CapMgrAppData CapMgr_CaptureAppBuffer(std::uint32_t id) {
    const capture::Picture picture = Grab(id, /*only_shared=*/true);
    return {.pAppData = picture.pixels,
            .dwDataSize = picture.size,
            .dwWidth = picture.width,
            .dwHeight = picture.height};
}

CapMgrPictureChange CapMgr_GetPictureChange(std::uint32_t id, std::uint32_t since) {
    CapMgrPictureChange change;
    WhileRunning(id, [&](const Grabber& grabber) {
        // The rows and the picture's number are read under one hold of the capture's lock, so they
        // belong to the same picture.
        const capture::Rows rows = grabber.ChangedSince(since);
        change = {.dwPicture = grabber.last_picture(),
                  .dwFirstRow = static_cast<std::uint32_t>(rows.first),
                  .dwRowCount = static_cast<std::uint32_t>(rows.count)};
    });
    return change;
}

CapMgrScreenData CapMgr_LockScreenBuffer(std::uint32_t id) {
    return CapMgr_CaptureScreenBuffer(id);
}

CapMgrAppData CapMgr_LockAppBuffer(std::uint32_t id) {
    return CapMgr_CaptureAppBuffer(id);
}

void CapMgr_UnlockScreenBuffer(std::uint32_t /*id*/) {}
void CapMgr_UnlockAppBuffer(std::uint32_t /*id*/) {}
void CapMgr_PauseCapture(std::uint32_t /*id*/) {}

bool CapMgr_ResumeCapture(std::uint32_t id) {
    return Find(id) != nullptr;
}

void CapMgr_SetSharedAppWnd(std::uint32_t id, HWND window, std::uint32_t shared) {
    Choose(id, &Selection::shared, window, shared != 0);
}

bool CapMgr_IsSharedWnd(std::uint32_t id, HWND window) {
    bool shared = false;
    WhileRunning(id, [&](Grabber& grabber) { shared = grabber.IsShared(ToWindow(window)); });
    return shared;
}

void CapMgr_SetExcludeWnd(std::uint32_t id, HWND window, std::uint32_t mode) {
    // Each pair of modes edits a set of its own, so removing a window from one leaves it excluded
    // if it is also in the other. Other modes do nothing.
    if (mode == CAPMGR_TRANSPARENT_ADD || mode == CAPMGR_TRANSPARENT_REMOVE) {
        Choose(id, &Selection::transparent, window, mode == CAPMGR_TRANSPARENT_ADD);
    } else if (mode == CAPMGR_IGNORED_ADD || mode == CAPMGR_IGNORED_REMOVE) {
        Choose(id, &Selection::ignored, window, mode == CAPMGR_IGNORED_ADD);
    }
}

void CapMgr_SetAppShareBgColor(std::uint32_t id, std::uint32_t region, std::uint32_t /*brush*/,
                               COLORREF colour) {
    if (region != CAPMGR_REGION_SHADOW && region != CAPMGR_REGION_CLIP) return;
    // A COLORREF has red in its low byte, while Colour has blue there, so the outer bytes change
    // places: 0x112233 becomes 0x332211.
    const capture::Colour rgb = (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
    WhileRunning(id, [&](Grabber& grabber) {
        grabber.SetColour(region == CAPMGR_REGION_SHADOW ? &Selection::shadow : &Selection::clip, rgb);
    });
}
