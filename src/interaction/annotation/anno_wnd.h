#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/util/thread.h"
#include "platform/win32/gdi.h"

// The window that shows the marks over the sharer's live screen: top-most, transparent wherever nothing is
// drawn, and letting all input through. It lives on a thread of its own. CSsAnnotation places it and the
// annotation model draws into it.
//
// Create and DestroyAnnoWnd are for one thread at a time; the rest may be called from any.
class CSsAnnoWnd : private MC_Thread {
public:
    ~CSsAnnoWnd() override;

    // Makes the window, hidden, and waits for it. Returns 0 when that fails and also when the window exists
    // already, so read GetAnnoWnd afterwards.
    HWND Create();
    // An annotation has ended. The window and its thread stay for the next one.
    void StopAnnoWin();
    // Returns when the window is destroyed and its thread has ended.
    void DestroyAnnoWnd();

    HWND GetAnnoWnd() const { return m_hAnnoWnd; }
    std::uint32_t GetWndID() const { return m_dwWndID; }

    // Set when the window was shown or resized; whoever redraws it clears it.
    bool GetFlushState() const { return m_bFlush; }
    void SetFlushState(bool bFlush);

private:
    static LRESULT AnnoWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    // These run on the window's thread.
    std::uint32_t thread_run() override { return TaskAnnoWin(); }
    std::uint32_t TaskAnnoWin();
    HWND CreateAnnoWnd(HBRUSH hBackground);
    void ReleaseAnnoWnd();

    std::atomic<HWND> m_hAnnoWnd = 0;
    std::atomic<std::uint32_t> m_dwWndID = 0;  // the time of the window's creation
    std::atomic<bool> m_dwRun = false;
    std::atomic<bool> m_bFlush = false;
    MC_Event m_evtCreated;      // the thread has made its attempt
    std::string m_szClassName;  // the window's thread only
};
