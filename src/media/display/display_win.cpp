#include "media/display/display_win.h"

#include "platform/win32/last_error.h"
#include "platform/win32/message.h"
#include "platform/win32/window.h"
#include "screenshare/records.h"
#include "util/log.h"

namespace {

constexpr int kWatcherOffset = 0;  // in the window bytes

struct DisplayMessage {
    UINT uMsg;
    const char* szName;
    SsDisplayEventId eEvent;
};

constexpr DisplayMessage kDisplayMessages[] = {
    {WM_WTSSESSION_CHANGE, "WM_WTSSESSION_CHANGE", SS_DISPLAY_EVENT_SESSION},
    {WM_DPICHANGED, "WM_DPICHANGED", SS_DISPLAY_EVENT_DPI},
    {WM_DISPLAYCHANGE, "WM_DISPLAYCHANGE", SS_DISPLAY_EVENT_DISPLAY},
};

}  // namespace

void CSsDisplayWin::StartListenEvent() {
    SS_INFO("==> CSsDisplayWin::StartListenEvent()....  ");
    if (m_szClassName.empty()) CreateTimerWnd();
}

void CSsDisplayWin::StopListenEvent() {
    SS_INFO("==> CSsDisplayWin::StopListenEvent()....  ");
    DestroyTimerWnd();
}

void CSsDisplayWin::CreateTimerWnd() {
    const auto self = reinterpret_cast<LONG_PTR>(this);
    m_szClassName = "SsTimerWnd_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(self);

    const WNDCLASSA stClass{.lpfnWndProc = EventWndProc,
                            .cbWndExtra = sizeof(self),
                            .hInstance = GetModuleHandleA(nullptr),
                            .lpszClassName = m_szClassName.c_str()};
    if (!RegisterClassA(&stClass)) {
        SS_ERROR("=== CSsDisplayWin::CreateTimerWnd(), RegisterClass() failed!, err=" << GetLastError());
    }

    m_hTimerWnd = CreateWindowExA(/*ex_style=*/0, stClass.lpszClassName, /*title=*/nullptr, /*style=*/0, 0, 0,
                                  0, 0, /*owner=*/0, /*menu=*/nullptr, stClass.hInstance, nullptr);
    if (!m_hTimerWnd) {
        SS_ERROR("E== CSsDisplayWin::CreateTimerWnd(), CreateWindow() failed!, err=" << GetLastError());
        return;
    }

    SetLastError(ERROR_SUCCESS);
    if (SetWindowLongPtrA(m_hTimerWnd, kWatcherOffset, self) == 0 && GetLastError() != ERROR_SUCCESS) {
        SS_ERROR("E== CSsDisplayWin::CreateTimerWnd(), SetWindowLong() failed!,err=" << GetLastError());
    }
}

void CSsDisplayWin::DestroyTimerWnd() {
    if (m_hTimerWnd) {
        SetWindowLongPtrA(m_hTimerWnd, kWatcherOffset, 0);  // so that late messages are ignored
        DestroyWindow(m_hTimerWnd);
        m_hTimerWnd = 0;
        SS_INFO("=== CSsDisplayWin::DestroyTimerWnd(), window destroyed");
    }
    UnregisterClassA(m_szClassName.c_str(), GetModuleHandleA(nullptr));
    m_szClassName.clear();
}

LRESULT CSsDisplayWin::EventWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    auto* pWatcher = reinterpret_cast<CSsDisplayWin*>(GetWindowLongPtrA(hWnd, kWatcherOffset));
    for (const DisplayMessage& message : kDisplayMessages) {
        if (!pWatcher || message.uMsg != uMsg) continue;
        SS_INFO("=== CSsDisplayWin::EventWndProc " << message.szName << " wParam:" << wParam
                                                   << ", lParam:" << lParam);
        pWatcher->HandleDisplayEvent(message.eEvent, static_cast<std::uint32_t>(wParam),
                                     static_cast<std::uint32_t>(lParam));
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
