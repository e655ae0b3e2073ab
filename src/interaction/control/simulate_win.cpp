#include "interaction/control/simulate_win.h"

#include <algorithm>
#include <limits>

#include "platform/win32/input.h"
#include "platform/win32/message.h"
#include "platform/win32/metrics.h"
#include "t120/communication/h/input_events.h"
#include "util/display_metrics.h"
#include "util/log.h"

namespace {

constexpr UINT kKeyMessage = WM_APP + 1;    // wParam: the virtual key; lParam: the action
constexpr UINT kMouseMessage = WM_APP + 2;  // wParam: the flags; lParam: the point on the screen
constexpr UINT kWheelMessage = WM_APP + 3;  // wParam: the delta's 16 bits; lParam: the point on the screen

constexpr ULONG_PTR kInjectedMark = 0x53534952;  // tells our input from the local user's
constexpr std::uint32_t kThreadStopMs = 1000;
constexpr int kAbsoluteRange = 65535;

constexpr BYTE kModifierKeys[] = {VK_LMENU,    VK_RMENU,  VK_LWIN,   VK_RWIN,  VK_LCONTROL,
                                  VK_RCONTROL, VK_LSHIFT, VK_RSHIFT, VK_ESCAPE};

struct Button {
    DWORD dwDown;
    DWORD dwUp;
};
constexpr Button kLeft{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
constexpr Button kRight{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
constexpr Button kMiddle{MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP};

// Limited to what a thread message can carry.
LONG ToScreen(std::int32_t iCoordinate, std::int32_t iScale) {
    using Limits = std::numeric_limits<SHORT>;
    const std::int64_t iScaled = std::int64_t{iCoordinate} * std::max(iScale, 1);
    return static_cast<LONG>(std::clamp<std::int64_t>(iScaled, Limits::min(), Limits::max()));
}

void SendKey(BYTE ucVirtualKey, DWORD dwFlags) {
    const auto ucScanCode = static_cast<BYTE>(MapVirtualKeyA(ucVirtualKey, MAPVK_VK_TO_VSC));
    keybd_event(ucVirtualKey, ucScanCode, dwFlags, kInjectedMark);
}

}  // namespace

CSsSimulateWin::~CSsSimulateWin() {
    Uninit();
    stop(MC_INFINITE);
}

void CSsSimulateWin::Uninit() {
    TerminateInputEventThread();
    ReleaseHeldInput();
    ReleaseAllKeys();
}

SsErrorCode CSsSimulateWin::OnReceiveMouseInputPDU(std::uint32_t dwFlags, std::int32_t iX, std::int32_t iY,
                                                   std::uint32_t dwData, std::int32_t iScale) {
    if (!m_dwThreadID && CreateEventThread() != VC_OK) {
        SS_ERROR("=== CSsSimulateWin::OnReceiveMouseInputPDU CreateInputEventThread Error!");
    }
    SimulateMouseEvent(dwFlags, {ToScreen(iX, iScale), ToScreen(iY, iScale)}, GET_WHEEL_DELTA_WPARAM(dwData));
    return VC_OK;
}

// The wheel turns where the moves before it have put the pointer, so it waits behind them like any event.
void CSsSimulateWin::SimulateMouseEvent(DWORD dwFlags, POINT point, int iWheelDelta) {
    const bool bWheel = dwFlags & SS_MOUSE_WHEEL;
    if (!m_dwThreadID) return bWheel ? TurnWheel(point, iWheelDelta) : InjectMouse(dwFlags, point);

    if (bWheel) {
        PostThreadMessageA(m_dwThreadID, kWheelMessage, static_cast<WORD>(iWheelDelta),
                           MAKELPARAM(point.x, point.y));
    } else {
        PostThreadMessageA(m_dwThreadID, kMouseMessage, dwFlags, MAKELPARAM(point.x, point.y));
    }
    SS_DETAIL("=== CSsSimulateWin::SimulateMouseEvent. Post Mouse Event to Simulate input Event Theard.");
}

SsErrorCode CSsSimulateWin::InputKeyboardData(std::uint32_t dwAction, std::uint8_t ucVirtualKey) {
    if (!m_dwThreadID && CreateEventThread() != VC_OK) {
        SS_DETAIL("CSsSimulateWin::InputKeyboardData CreateInputEventThread Error!");
        InjectKey(ucVirtualKey, dwAction);
        return ucVirtualKey == SS_VK_RELEASE_ALL ? SS_ERR_INVALIDPARAM : VC_OK;
    }
    PostThreadMessageA(m_dwThreadID, kKeyMessage, ucVirtualKey, dwAction);
    return VC_OK;
}

SsErrorCode CSsSimulateWin::CreateEventThread() {
    SS_INFO("==> CSsSimulateWin::CreateEventThread Begin.");
    const bool bCreated = create();
    m_dwThreadID = bCreated ? get_thread_id() : 0;
    SS_INFO("<== CSsSimulateWin::CreateEventThread End. Create inter event thread:" << bCreated);
    return m_dwThreadID ? VC_OK : SS_ERR_FAILED;
}

void CSsSimulateWin::TerminateInputEventThread() {
    if (!m_dwThreadID) return;
    PostThreadMessageA(std::exchange(m_dwThreadID, 0), WM_QUIT, 0, 0);  // behind the events that wait
    stop(kThreadStopMs);
    SS_INFO("<== CSsSimulateWin::TerminateInputEventThread. Terminate inter event thread");
}

std::uint32_t CSsSimulateWin::thread_run() {
    InputEventThreadProc();
    ReleaseHeldInput();  // Uninit may have given up waiting, and released too early
    return 0;
}

void CSsSimulateWin::InputEventThreadProc() {
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0) > 0) {
        if (msg.message == kKeyMessage) {
            InjectKey(static_cast<BYTE>(msg.wParam), static_cast<DWORD>(msg.lParam));
        } else if (msg.message == kMouseMessage) {
            InjectMouse(static_cast<DWORD>(msg.wParam), {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
        } else if (msg.message == kWheelMessage) {
            TurnWheel({GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)}, static_cast<SHORT>(msg.wParam));
        }
    }
}

void CSsSimulateWin::InjectMouse(DWORD dwFlags, POINT point) {
    const int iWidth = GetWindowSystemMetrics(SM_CXSCREEN);
    const int iHeight = GetWindowSystemMetrics(SM_CYSCREEN);
    if (iWidth <= 0 || iHeight <= 0) return;

    const std::lock_guard lock(m_heldMutex);
    const auto inject = [&](DWORD dwEvent) {
        mouse_event(dwEvent | MOUSEEVENTF_ABSOLUTE, point.x * kAbsoluteRange / iWidth,
                    point.y * kAbsoluteRange / iHeight, 0, kInjectedMark);
        for (const Button& button : {kLeft, kRight, kMiddle}) {
            if (dwEvent & button.dwDown) m_dwButtonReleases |= button.dwUp;
            if (dwEvent & button.dwUp) m_dwButtonReleases &= ~button.dwUp;
        }
    };
    if (dwFlags & (SS_MOUSE_LEFT_DOUBLE_CLICK | SS_MOUSE_RIGHT_DOUBLE_CLICK)) {
        const Button& button = dwFlags & SS_MOUSE_LEFT_DOUBLE_CLICK ? kLeft : kRight;
        inject(button.dwDown);
        inject(button.dwUp);
        inject(button.dwDown);  // the last release comes as an event of its own
    } else {
        inject(dwFlags);
    }
}

void CSsSimulateWin::TurnWheel(POINT point, int iDelta) {
    mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_WHEEL, point.x, point.y, iDelta, kInjectedMark);
}

void CSsSimulateWin::InjectKey(BYTE ucVirtualKey, DWORD dwFlags) {
    if (ucVirtualKey == SS_VK_RELEASE_ALL) return ReleaseAllKeys();

    const std::lock_guard lock(m_heldMutex);
    SendKey(ucVirtualKey, dwFlags);
    const std::pair key(ucVirtualKey, dwFlags & KEYEVENTF_EXTENDEDKEY);
    if (dwFlags & KEYEVENTF_KEYUP) {
        m_heldKeys.erase(key);
    } else {
        m_heldKeys.insert(key);
    }
}

void CSsSimulateWin::ReleaseAllKeys() {
    for (const BYTE ucKey : kModifierKeys) {
        if (GetAsyncKeyState(ucKey) < 0) SendKey(ucKey, KEYEVENTF_KEYUP);
    }
}

void CSsSimulateWin::ReleaseHeldInput() {
    const std::lock_guard lock(m_heldMutex);
    for (const auto& [ucKey, dwExtended] : std::exchange(m_heldKeys, {})) {
        SendKey(ucKey, dwExtended | KEYEVENTF_KEYUP);
    }
    if (m_dwButtonReleases) mouse_event(std::exchange(m_dwButtonReleases, 0), 0, 0, 0, kInjectedMark);
}
