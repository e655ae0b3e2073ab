#pragma once

#include <optional>

#include "interaction/cursor/cursor.h"
#include "platform/util/thread.h"
#include "platform/win32/cursor.h"

// Sends on every move of the mouse, from a hook on a thread of its own.
class CSsCursorWin final : public CSsCursor, private MC_Thread {
public:
    ~CSsCursorWin() override { EndHookThread(); }

    SsErrorCode Start(CSsDispatcher* pSender, std::uint32_t dwRepeatCount) override;
    SsErrorCode Stop() override;
    // SS_ERR_FAILED when the cursor cannot be read.
    SsErrorCode Send(bool bForce) override;
    SsErrorCode CheckResend() override;
    bool IsHookSupported() const override { return m_bHookSupported; }

private:
    static bool CheckHookCapbility();
    static LRESULT LowLevelMouseProc(int iCode, WPARAM wParam, LPARAM lParam);

    std::uint32_t thread_run() override;
    void EndHookThread();

    // The caller of these two holds m_mutex.
    SsErrorCode SendChanges(bool bForce);
    SsErrorCode SendBitmap(const ICONINFO& stIcon);

    const bool m_bHookSupported = CheckHookCapbility();
    MC_Event m_evtHooked;

    std::optional<SsCursorPos> m_lastPosition;  // without sequence and time
    HCURSOR m_hLastCursor = nullptr;
    DWORD m_dwLastSendTime = 0;  // or of the last poll
    bool m_bUnreadable = false;  // so that a run of failures is logged once
};
