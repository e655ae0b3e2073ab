#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32/types.h"

// The capture manager: pictures of a monitor, or of chosen windows on it, without the cursor.
// Any call may come from any thread. It has no thread of its own: a picture is taken when it is asked for.

struct CapMgrMonitorInfo {
    char szName[64] = {};  // zero-terminated
    std::uint32_t dwIndex = 0;
    RECT rcMonitor;  // in screen coordinates
    std::uint32_t bPrimary = 0;
};
static_assert(offsetof(CapMgrMonitorInfo, rcMonitor) == 68);

// The two kinds of picture record. The pixels are packed top-down rows of B, G, R, X bytes, and both sides
// are even. A null pointer means no picture. The pixels are the manager's, and stay valid until that capture
// is asked for another picture or is stopped. The bytes between the pointer and the size are not used.
struct CapMgrScreenData {
    const std::uint8_t* pScreenData = nullptr;
    std::uint8_t reserved[28] = {};
    std::uint32_t dwDataSize = 0;  // in bytes
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
};
static_assert(offsetof(CapMgrScreenData, dwDataSize) == 36 && sizeof(CapMgrScreenData) == 48);

#pragma pack(push, 4)
struct CapMgrAppData {
    const std::uint8_t* pAppData = nullptr;
    std::uint8_t reserved[40] = {};
    std::uint32_t dwDataSize = 0;
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
};
#pragma pack(pop)
static_assert(offsetof(CapMgrAppData, dwDataSize) == 48 && sizeof(CapMgrAppData) == 60);

// Where the last picture of a capture may differ from an earlier one, so that a copy of that one can be
// brought up to date by these rows alone. A picture's number stays for as long as its pixels do.
struct CapMgrPictureChange {
    std::uint32_t dwPicture = 0;  // of the last picture that a request gave; 0 when it gave none
    std::uint32_t dwFirstRow = 0;
    std::uint32_t dwRowCount = 0;
};

enum CapMgrResult : std::uint32_t {
    CAPMGR_OK = 0,
    CAPMGR_ERR_ID = 1,  // no such capture, or one that runs already
    CAPMGR_ERR_DISPLAY = 2,
    CAPMGR_ERR_MONITOR = 3,
    CAPMGR_ERR_UNSUPPORTED = 4,  // the display lacks true colour, or Composite for an application share
    CAPMGR_ERR_SIZE = 5,
};

// Any other share type captures the desktop.
inline constexpr std::uint32_t CAPMGR_SHARE_APP = 1;

enum CapMgrRegion : std::uint32_t {
    CAPMGR_REGION_SHADOW = 0,  // the parts of a shared window that its program has not painted
    CAPMGR_REGION_CLIP = 1,    // everything outside the shared windows
};

// Both kinds of window are left out alike, for as long as a window is of either kind.
enum CapMgrExcludeMode : std::uint32_t {
    CAPMGR_TRANSPARENT_ADD = 1,
    CAPMGR_TRANSPARENT_REMOVE = 2,
    CAPMGR_IGNORED_REMOVE = 6,
    CAPMGR_IGNORED_ADD = 7,
};

// The pictures are records with defaults, returned by value to C++ callers alone; clang warns for a C one.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" {

// ---- Monitors, numbered from 0. Without a display there are none.

std::uint32_t CapMgr_GetMonitorCount();
std::uint32_t CapMgr_GetPrimaryMonitorIndex();
bool CapMgr_GetMonitorInfo(std::uint32_t index, CapMgrMonitorInfo* info);

// The answers above are always read from the display, so these four have nothing to refresh.
void CapMgr_OnMonitorInfoChange();
void CapMgr_UpdateMonitor();
void CapMgr_DestroyMonitor();
void CapMgr_GenerateMonitor(std::uint32_t width, std::uint32_t height, std::uint32_t bit_count);

// ---- A capture's life: generate, size, start, take pictures, stop. Calls with any other id do nothing.

// Never 0 or all ones, and never the same twice.
std::uint32_t CapMgr_GenerateCaptureIndex();

// Before the start. The monitor's own size, the default, is delivered pixel for pixel, less an odd last row
// or column; to any other size, rounded down to even, the monitor is scaled.
void CapMgr_SetCaptureFrameSize(std::uint32_t id, std::uint32_t width, std::uint32_t height);

// Gives a CapMgrResult. The capture keeps the place that the monitor has now. X has one way to capture, so
// the method and the last two words are accepted without effect.
std::uint32_t CapMgr_StartCapture(std::uint32_t id, std::uint32_t monitor, std::uint32_t method,
                                  std::uint32_t share_type, std::uint32_t custom_version,
                                  std::uint32_t reserved);

// Frees the id and all that the capture holds. False only for an id that was never generated.
bool CapMgr_StopCapture(std::uint32_t id, std::uint32_t flush);

// ---- Rates, kept for the caller who paces itself by them. The current one is the maximum until it is
// updated, and always lies within 1 and the maximum.

void CapMgr_SetMaxFrameRate(std::uint32_t id, std::uint32_t rate);
void CapMgr_UpdateFrameRate(std::uint32_t id, std::uint32_t rate);
std::uint32_t CapMgr_GetMaxFrameRate(std::uint32_t id);
std::uint32_t CapMgr_GetCurFrameRate(std::uint32_t id);

// ---- Pictures

// Always true.
bool CapMgr_IsSerialCapMode(std::uint32_t id);

// Each gives a picture only for a capture of its own share type.
CapMgrScreenData CapMgr_CaptureScreenBuffer(std::uint32_t id);
CapMgrAppData CapMgr_CaptureAppBuffer(std::uint32_t id);

// The rows in which the last picture may differ from the one numbered `since`: all of them when that number
// is 0, unknown or long past. No rows for an unknown id or a capture that has not started.
CapMgrPictureChange CapMgr_GetPictureChange(std::uint32_t id, std::uint32_t since);

// The calls of the parallel mode. Since nothing runs between two requests, a lock is a request like the two
// above, and there is nothing to unlock, pause or resume.
CapMgrScreenData CapMgr_LockScreenBuffer(std::uint32_t id);
CapMgrAppData CapMgr_LockAppBuffer(std::uint32_t id);
void CapMgr_UnlockScreenBuffer(std::uint32_t id);
void CapMgr_UnlockAppBuffer(std::uint32_t id);
void CapMgr_PauseCapture(std::uint32_t id);
bool CapMgr_ResumeCapture(std::uint32_t id);

// ---- Windows, once the capture runs. A change holds from the next picture; a closed window is forgotten.

// A shared window shows without its frame, dialogs and menus, also where other windows cover it.
void CapMgr_SetSharedAppWnd(std::uint32_t id, HWND window, std::uint32_t shared);
bool CapMgr_IsSharedWnd(std::uint32_t id, HWND window);

// By CapMgrExcludeMode. The whole top-level window goes, with its frame, and what lies beneath shows. While a
// window is excluded, a display without Composite gives no picture.
void CapMgr_SetExcludeWnd(std::uint32_t id, HWND window, std::uint32_t mode);

// By CapMgrRegion; black by default. Every brush is solid.
void CapMgr_SetAppShareBgColor(std::uint32_t id, std::uint32_t region, std::uint32_t brush, COLORREF colour);
}

#ifdef __clang__
#pragma clang diagnostic pop
#endif
