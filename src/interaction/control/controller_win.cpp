#include "interaction/control/controller_win.h"

#include <utility>

#include "platform/win32/input.h"
#include "platform/win32/message.h"
#include "platform/win32/window_info.h"
#include "util/log.h"

namespace {

// A key whose release must reach the sharer even when the window does not see it.
struct Modifier {
    BYTE ucKey;
    BYTE ucLeft;
    BYTE ucRight;

    bool HasTwoSides() const { return ucLeft != ucRight; }
    bool IsPressed() const { return GetAsyncKeyState(ucLeft) < 0 || GetAsyncKeyState(ucRight) < 0; }
};

constexpr Modifier kModifiers[] = {
    {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
    {VK_LWIN, VK_LWIN, VK_LWIN},
    {VK_RWIN, VK_RWIN, VK_RWIN},
    {VK_MENU, VK_LMENU, VK_RMENU},
    {VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
    {VK_ESCAPE, VK_ESCAPE, VK_ESCAPE},
};

const Modifier* FindModifier(BYTE ucKey) {
    for (const Modifier& modifier : kModifiers) {
        if (modifier.ucKey == ucKey) return &modifier;
    }
    return nullptr;
}

// 0 for a message that does not travel.
std::uint32_t MouseFlagOf(UINT uMsg) {
    // clang-format off
    switch (uMsg) {
        case WM_MOUSEMOVE:     return SS_MOUSE_MOVE;
        case WM_LBUTTONDOWN:   return SS_MOUSE_LEFT_DOWN;
        case WM_LBUTTONUP:     return SS_MOUSE_LEFT_UP;
        case WM_LBUTTONDBLCLK: return SS_MOUSE_LEFT_DOUBLE_CLICK;
        case WM_RBUTTONDOWN:   return SS_MOUSE_RIGHT_DOWN;
        case WM_RBUTTONUP:     return SS_MOUSE_RIGHT_UP;
        case WM_RBUTTONDBLCLK: return SS_MOUSE_RIGHT_DOUBLE_CLICK;
        case WM_MBUTTONDOWN:   return SS_MOUSE_MIDDLE_DOWN;
        case WM_MBUTTONUP:     return SS_MOUSE_MIDDLE_UP;
        case WM_MOUSEWHEEL:    return SS_MOUSE_WHEEL;
        default:               return 0;
    }
    // clang-format on
}

bool IsKeyDownMsg(UINT uMsg) {
    return uMsg == WM_KEYDOWN || uMsg == WM_SYSKEYDOWN;
}

bool IsKeyUpMsg(UINT uMsg) {
    return uMsg == WM_KEYUP || uMsg == WM_SYSKEYUP;
}

bool IsDisabledKey(WPARAM wParam) {
    return wParam == VK_PRINT || wParam == VK_APPS;
}

SsKeyAction KeyActionOf(bool bUp, bool bExtended) {
    if (bUp) return bExtended ? SS_KEY_EXTENDED_UP : SS_KEY_UP;
    return bExtended ? SS_KEY_EXTENDED_DOWN : SS_KEY_DOWN;
}

DWORD ProcessOf(HWND hWnd) {
    DWORD dwProcessID = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessID);
    return dwProcessID;
}

// A pointer that has not moved is routine, and no error.
SsErrorCode Unsent(SsErrorCode result) {
    if (result != SS_ERR_NOCHANGE) SS_ERROR("E== CSsControllerWin::HandleRcUserInputMsgiRet=" << result);
    return result;
}

}  // namespace

SsErrorCode CSsControllerWin::HandleRcUserInputMsg(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                                   CSsSessionSignal** ppPdu, SsKeyStateInfo* pKeyState) {
    if (!ppPdu || !pKeyState) return SS_ERR_INVALIDPARAM;
    const bool bMouse = MouseFlagOf(uMsg) != 0;
    if (!bMouse && !IsKeyDownMsg(uMsg) && !IsKeyUpMsg(uMsg)) return VC_OK;

    const std::lock_guard lock(m_mutex);
    // After a failure the caller sends nothing, so a release that was found then would be lost.
    if (bMouse ? uMsg != WM_MOUSEMOVE : !IsDisabledKey(wParam)) KeyStateCheck(*pKeyState);
    return bMouse ? BuildFromMouseMsg(uMsg, wParam, lParam, *ppPdu)
                  : BuildFromKeyMsg(uMsg, wParam, lParam, *ppPdu);
}

SsErrorCode CSsControllerWin::BuildFromMouseMsg(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                                CSsSessionSignal*& pPdu) {
    SsMouseEvent stEvent;
    if (const SsErrorCode result = HandleControlWndMsg_Mouse(uMsg, wParam, lParam, stEvent)) {
        return Unsent(result);
    }
    if (!m_mousePdu) {
        return SS_FAIL(
            SS_ERR_INVALIDPARAM,
            "==E CSsControllerMac::HandleRcUserInputMsg() m_pCoreMESessSig is null " << SS_ERR_INVALIDPARAM);
    }
    m_mousePdu->SetDestNode(m_dwDestNodeID);
    BuildMousePdu(*m_mousePdu, stEvent);
    pPdu = &*m_mousePdu;
    return VC_OK;
}

SsErrorCode CSsControllerWin::BuildFromKeyMsg(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                              CSsSessionSignal*& pPdu) {
    SsKeyEvent stEvent;
    if (const SsErrorCode result = HandleKeyMsg(uMsg, wParam, lParam, stEvent)) return Unsent(result);
    if (!m_keyPdu) {
        return SS_FAIL(
            SS_ERR_INVALIDPARAM,
            "==E CSsControllerMac::HandleRcUserInputMsg() m_pCoreKESessSig is null " << SS_ERR_INVALIDPARAM);
    }
    m_keyPdu->SetDestNode(m_dwDestNodeID);
    BuildKeyPdu(*m_keyPdu, stEvent.dwAction, stEvent.ucVirtualKey);
    pPdu = &*m_keyPdu;
    return VC_OK;
}

void CSsControllerWin::KeyStateCheck(SsKeyStateInfo& stKeyState) {
    for (const Modifier& modifier : kModifiers) {
        for (const bool bExtended : {false, true}) {
            if (!m_aKeyDown[modifier.ucKey].Form(bExtended) || modifier.IsPressed()) continue;
            ReleaseKey(modifier.ucKey, bExtended, stKeyState.aReleases.emplace_back(m_dwDestNodeID));
        }
    }
}

SsErrorCode CSsControllerWin::HandleControlWndMsg_Mouse(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                                        SsMouseEvent& stEvent) {
    const std::lock_guard lock(m_mutex);
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (uMsg == WM_MOUSEMOVE) {
        if (point == m_lastMove) {
            SS_INFO("E== [NOMOVE] CSsControllerWin::HandleControlWndMsg_Mouse. NO MOVE! "
                    << "Don't Send Mouse Control Data. Type:" << uMsg);
            return SS_ERR_NOCHANGE;
        }
        m_lastMove = point;
    }
    stEvent = {.dwFlags = MouseFlagOf(uMsg),
               .wX = ToPicture(point.x),
               .wY = ToPicture(point.y),
               .dwData = static_cast<std::uint32_t>(wParam)};
    return VC_OK;
}

SsErrorCode CSsControllerWin::HandleKeyMsg(UINT uMsg, WPARAM wParam, LPARAM lParam, SsKeyEvent& stEvent) {
    if (IsDisabledKey(wParam)) {
        SS_WARN("E== CSsControllerWin::HandleKeyMsg() Key is disabled.");  // which key is a secret
        return SS_ERR_INVALIDPARAM;
    }
    const auto ucKey = static_cast<BYTE>(wParam);
    const bool bExtended = (HIWORD(lParam) & KF_EXTENDED) != 0;
    if (FindModifier(ucKey)) {
        const std::lock_guard lock(m_mutex);
        m_aKeyDown[ucKey].Form(bExtended) = IsKeyDownMsg(uMsg);
    }
    stEvent = {.ucVirtualKey = ucKey, .dwAction = KeyActionOf(IsKeyUpMsg(uMsg), bExtended)};
    return VC_OK;
}

bool CSsControllerWin::ReleaseKey(std::uint8_t ucVirtualKey, bool bExtended, CSsCoreKeyEventPDUSignal& pdu) {
    const std::lock_guard lock(m_mutex);
    if (!ForgetKeyDown(ucVirtualKey, bExtended)) return false;
    BuildKeyPdu(pdu, KeyActionOf(/*bUp=*/true, bExtended), ucVirtualKey);
    return true;
}

bool CSsControllerWin::ForgetKeyDown(std::uint8_t ucVirtualKey, bool bExtended) {
    const Modifier* pModifier = FindModifier(ucVirtualKey);
    if (!pModifier) return false;

    const std::lock_guard lock(m_mutex);
    KeyDown& down = m_aKeyDown[ucVirtualKey];
    // Where the form tells left from right, only the side that was pressed can be released.
    const bool bForm = pModifier->HasTwoSides() || down.Form(bExtended) ? bExtended : !bExtended;
    return std::exchange(down.Form(bForm), false);
}

bool CSsControllerWin::IsControlWndForeground() {
    const HWND hWnd = m_hControlWnd;
    return !hWnd || ProcessOf(hWnd) == ProcessOf(GetForegroundWindow());
}

SsErrorCode CSsControllerWin::SetControlWnd(HWND hWnd) {
    if (!hWnd) return SS_ERR_INVALIDPARAM;
    m_hControlWnd = hWnd;
    return VC_OK;
}

SsErrorCode CSsControllerWin::ClearControlWnd() {
    m_hControlWnd = 0;
    return VC_OK;
}
