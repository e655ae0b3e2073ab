#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "media/capture/window_enum.h"
#include "screenshare/error_codes.h"
#include "screenshare/records.h"

// The windows that can be shared, and those that the host has chosen as shared, transparent or ignored.
// Each change is passed to the current capture, and the lists outlast it. Any thread.
class CSsAppWndWin {
public:
    // `*pdwCount` is the array's size on entry and the number of windows on return; too small an array is
    // left alone. The caller frees each title with std::free.
    SsErrorCode GetAppList(SsAppWndInfo* pList, std::uint32_t* pdwCount);
    SsErrorCode InitList();

    // By SsAppAction and by SsExcludeAction.
    SsErrorCode HandleSharingAppWnd(HWND hWnd, std::uint32_t dwAction);
    SsErrorCode HandleTransparentWindow(HWND hWnd, std::uint32_t dwAction);

    // For a new capture: its id, and then one of the two refreshes, before its first picture is taken.
    void SetCaptureID(std::uint32_t dwCaptureID);
    // An application share: all three lists.
    void RefreshSetShareWnd();
    // A desktop share: the ignored and the transparent windows.
    void RefreshSetTransWnd();

private:
    // These run with m_mutex held.
    std::size_t EnumAppList();
    SsErrorCode CopyAppList(SsAppWndInfo* pList);
    bool FindWndList(HWND hWnd) const;
    void AddWndList(HWND hWnd);
    void SetShareAppWndCapturte(HWND hWnd, std::uint32_t dwAction);
    void SetShareAppWndList(HWND hWnd, std::uint32_t dwAction);
    void SetExcludeWndCapture(HWND hWnd, std::uint32_t dwAction);
    void SetTransWndList(HWND hWnd, std::uint32_t dwAction);
    void RefreshExcludedWnds();

    std::mutex m_mutex;  // guards everything below
    SsAppWndList m_aWndList;
    // With the process of each: the handle of a closed window may be given to another program's.
    std::map<HWND, DWORD> m_sharedWnds;
    std::set<HWND> m_transparentWnds;
    std::set<HWND> m_ignoredWnds;
    std::optional<std::uint32_t> m_dwCaptureID;
};
