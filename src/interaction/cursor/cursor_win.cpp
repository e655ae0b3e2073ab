#include "interaction/cursor/cursor_win.h"

#include <utility>

#include "interaction/cursor/cursor_shape.h"
#include "platform/win32/clock.h"
#include "platform/win32/hook.h"
#include "platform/win32/last_error.h"
#include "platform/win32/message.h"
#include "util/log.h"
#include "util/system.h"

namespace {

constexpr DWORD kPollIntervalMs = 1000;
constexpr std::uint32_t kHookStartMs = 1000;

// A hook is called on the thread that set it.
thread_local CSsCursorWin* t_pServedSender = nullptr;

}  // namespace

bool CSsCursorWin::CheckHookCapbility() {
    const SsOsVersion eVersion = System().GetVersion();
    const bool bSupported =
        eVersion == SS_OS_6_0 || eVersion == SS_OS_6_1 || eVersion == SS_OS_6_2 || eVersion == SS_OS_10_0;
    SS_INFO("=== CSsCursorWin::CheckHookCapbility. support:" << bSupported);
    return bSupported;
}

SsErrorCode CSsCursorWin::Start(CSsDispatcher* pSender, std::uint32_t dwRepeatCount) {
    SS_INFO("==> CSsCursorWin::Start. Enter.");
    EndHookThread();
    const SsErrorCode result = CSsCursor::Start(pSender, dwRepeatCount);
    m_evtHooked.reset_event();
    if (create()) {
        m_evtHooked.wait(kHookStartMs);  // so that no move after the caller's first Send is missed
    } else {
        SS_ERROR("==> CSsCursorWin::Start. create cursor hook thread failed!");
    }
    SS_INFO("==> CSsCursorWin::Start. Leave. iRet:" << result);
    return result;
}

SsErrorCode CSsCursorWin::Stop() {
    SS_INFO("==> CSsCursorWin::Stop. Enter.");
    EndHookThread();
    const SsErrorCode result = CSsCursor::Stop();
    SS_INFO("==> CSsCursorWin::Stop. Leave.");
    return result;
}

void CSsCursorWin::EndHookThread() {
    if (const DWORD dwThreadID = get_thread_id()) PostThreadMessageA(dwThreadID, WM_QUIT, 0, 0);
    stop(MC_INFINITE);
}

std::uint32_t CSsCursorWin::thread_run() {
    t_pServedSender = this;
    const HHOOK hHook = SetWindowsHookExA(WH_MOUSE_LL, LowLevelMouseProc, GetModuleHandleA(nullptr), 0);
    m_evtHooked.set_event();
    SS_INFO("==> CSsCursorWin::thread_run. hook success!");

    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    SS_INFO("==> CSsCursorWin::thread_run. receive WM_QUIT message!");

    UnhookWindowsHookEx(hHook);
    t_pServedSender = nullptr;
    SS_INFO("==> CSsCursorWin::thread_run. unhook success!");
    return 0;
}

LRESULT CSsCursorWin::LowLevelMouseProc(int iCode, WPARAM wParam, LPARAM lParam) {
    if (t_pServedSender && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE)) t_pServedSender->Send(false);
    return CallNextHookEx(nullptr, iCode, wParam, lParam);
}

SsErrorCode CSsCursorWin::Send(bool bForce) {
    const std::lock_guard lock(m_mutex);
    return m_pSender ? SendChanges(bForce) : VC_OK;
}

SsErrorCode CSsCursorWin::CheckResend() {
    const std::lock_guard lock(m_mutex);
    const DWORD dwNow = timeGetTime();
    if (m_pSender && dwNow - m_dwLastSendTime > kPollIntervalMs) {
        m_dwLastSendTime = dwNow;
        SendChanges(/*bForce=*/false);
    }
    return VC_OK;
}

SsErrorCode CSsCursorWin::SendChanges(bool bForce) {
    CURSORINFO stCursor;
    const bool bWasUnreadable = std::exchange(m_bUnreadable, !GetCursorInfo(&stCursor));
    if (m_bUnreadable) {
        if (!bWasUnreadable) SS_ERROR("=== CSsCursorWin::Send. dwError:" << GetLastError());
        return SS_ERR_FAILED;
    }

    const SsCursorPos stPosition =
        ToPicture(stCursor.ptScreenPos.x, stCursor.ptScreenPos.y, SsCursorTypeOf(stCursor));
    const bool bNewShape = std::exchange(m_hLastCursor, stCursor.hCursor) != stCursor.hCursor || bForce;
    if (bNewShape && stPosition.ucType == SS_CURSOR_CUSTOM) {
        if (ICONINFO stIcon; GetIconInfo(stCursor.hCursor, &stIcon)) {
            SendBitmap(stIcon);
        } else {
            m_hLastCursor = nullptr;  // the viewers do not have it, so try again
        }
    }
    if (bNewShape || stPosition != m_lastPosition) {
        m_lastPosition = stPosition;
        m_dwLastSendTime = timeGetTime();
        SendPosition(stPosition);
    }
    return VC_OK;
}

SsErrorCode CSsCursorWin::SendBitmap(const ICONINFO& stIcon) {
    SS_INFO("=== CSsCursorWin::SendBitmap. Send cursor bitmap.");
    CSsSharerCursorBitmapPDUSignal pdu;
    SS_TRY(SsTakeCursorBitmap(stIcon, pdu));
    pdu.Dispatche(m_pSender);
    return VC_OK;
}
