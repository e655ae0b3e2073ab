#include "interaction/annotation/anno_wnd.h"

#include <algorithm>

#include "platform/docformat/ds_format.h"
#include "platform/util/scope_exit.h"
#include "platform/win32/clock.h"
#include "platform/win32/gdi_handle.h"
#include "platform/win32/last_error.h"
#include "platform/win32/layered_window.h"
#include "platform/win32/message.h"
#include "platform/win32/window.h"
#include "util/log.h"

namespace {

constexpr COLORREF kKeyColor = RGB(0xFB, 0xFF, 0xF2);
constexpr DWORD kExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST;
constexpr DWORD kStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kOwnerOffset = 0;  // in the window bytes

// Only a display that does not answer lets this run out.
constexpr std::uint32_t kCreateTimeoutMs = 5000;
constexpr std::uint32_t kQuitRetryMs = 100;
// The window only shows the model's marks: it keeps its thread from taking time from the share.
constexpr DWORD kMessagePauseMs = 20;

}  // namespace

CSsAnnoWnd::~CSsAnnoWnd() {
    DestroyAnnoWnd();
}

HWND CSsAnnoWnd::Create() {
    if (m_hAnnoWnd) {
        SS_WARN("<== CSsAnnoWnd::Create.... The window has been created!");
        return 0;
    }
    m_evtCreated.reset_event();
    if (!create()) return SS_FAIL(HWND{0}, "<== CSsAnnoWnd::Create.... The thread did not start!");
    // A thread that has no window ends at once; the next attempt needs it gone.
    if (m_evtCreated.wait(kCreateTimeoutMs) && !m_hAnnoWnd) stop(MC_INFINITE);
    return m_hAnnoWnd;
}

void CSsAnnoWnd::StopAnnoWin() {
    SS_INFO("=== CSsAnnoWnd::StopAnnoWin. m_dwRun:" << m_dwRun);
    m_dwRun = false;
}

void CSsAnnoWnd::DestroyAnnoWnd() {
    const SsTraceScope scope("CSsAnnoWnd::DestroyAnnoWnd");
    // A thread that is still making its window may have no queue yet, and would miss a single request.
    do {
        if (const std::uint32_t dwThreadID = get_thread_id()) PostThreadMessageA(dwThreadID, WM_QUIT, 0, 0);
    } while (!stop(kQuitRetryMs));
}

void CSsAnnoWnd::SetFlushState(bool bFlush) {
    const bool bPrevious = m_bFlush.exchange(bFlush);
    SS_INFO("=== CSsAnnoWnd::SetFlushState. old:" << bPrevious << ", new:" << bFlush);
}

LRESULT CSsAnnoWnd::AnnoWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    auto* const pThis = reinterpret_cast<CSsAnnoWnd*>(GetWindowLongPtrA(hWnd, kOwnerOffset));
    if (uMsg != WM_NCPAINT || !pThis) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    SS_INFO("=== CSsAnnoWnd::AnnoWndProc WM_NCPAINT hWnd:" << hWnd);
    pThis->SetFlushState(true);
    return 0;
}

std::uint32_t CSsAnnoWnd::TaskAnnoWin() {
    const win32::UniqueBrush hBackground(CreateSolidBrush(kKeyColor));
    const MC_Scope_Exit release([this] { ReleaseAnnoWnd(); });

    m_hAnnoWnd = CreateAnnoWnd(hBackground.get());
    m_evtCreated.set_event();
    SS_INFO("=== CSsAnnoWnd::TaskAnnoWin Create wnd success.... hWnd: " << m_hAnnoWnd);
    if (!m_hAnnoWnd) return 0;

    for (MSG msg; GetMessageA(&msg, 0, 0, 0) > 0;) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        Sleep(kMessagePauseMs);
    }
    return 0;
}

HWND CSsAnnoWnd::CreateAnnoWnd(HBRUSH hBackground) {
    m_dwWndID = std::max<DWORD>(timeGetTime(), 1);  // 0 stands for no window
    m_szClassName = DS_WINDOW_CLASS_PREFIX + std::to_string(m_dwWndID);
    const WNDCLASSA stClass{.lpfnWndProc = AnnoWndProc,
                            .cbWndExtra = sizeof(LONG_PTR),
                            .hInstance = GetModuleHandleA(nullptr),
                            .hbrBackground = hBackground,
                            .lpszClassName = m_szClassName.c_str()};
    if (!RegisterClassA(&stClass)) {
        SS_ERROR("=== CSsAnnoWnd::CreateAnnoWnd(), RegisterClass() failed!, err=" << GetLastError());
    }

    const HWND hWnd = CreateWindowExA(kExStyle, stClass.lpszClassName, nullptr, kStyle, 0, 0, 1, 1, 0,
                                      nullptr, stClass.hInstance, nullptr);
    if (!hWnd)
        return SS_FAIL(hWnd,
                       "E== CSsAnnoWnd::CreateAnnoWnd(), CreateWindow() failed!, err=" << GetLastError());
    ShowWindow(hWnd, SW_HIDE);
    UpdateWindow(hWnd);
    SetLayeredWindowAttributes(hWnd, kKeyColor, 0, LWA_COLORKEY);

    SetLastError(0);
    if (SetWindowLongPtrA(hWnd, kOwnerOffset, reinterpret_cast<LONG_PTR>(this)) == 0 && GetLastError() != 0) {
        return SS_FAIL(hWnd,
                       "E== CSsAnnoWnd::CreateAnnoWnd(), SetWindowLong() failed!,err=" << GetLastError());
    }
    m_dwRun = true;
    SS_INFO("<== CSsAnnoWnd::CreateAnnoWnd...end. g_hAnnoWnd: " << hWnd);
    return hWnd;
}

void CSsAnnoWnd::ReleaseAnnoWnd() {
    if (const HWND hWnd = m_hAnnoWnd.exchange(0)) {
        SetWindowLongPtrA(hWnd, kOwnerOffset, 0);
        DestroyWindow(hWnd);
    }
    UnregisterClassA(m_szClassName.c_str(), GetModuleHandleA(nullptr));
    m_szClassName.clear();
    m_dwWndID = 0;
    m_dwRun = false;
}
