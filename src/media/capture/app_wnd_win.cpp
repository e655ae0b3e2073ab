#include "media/capture/app_wnd_win.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/capture/capture_manager.h"
#include "platform/win32/window.h"
#include "platform/win32/window_info.h"
#include "util/log.h"

namespace {

constexpr UINT kAddTitleTimeoutMs = 300;

struct FreeText {
    void operator()(char16_t* szText) const { std::free(szText); }
};
using HostText = std::unique_ptr<char16_t[], FreeText>;

HostText CopyForHost(const std::u16string& text) {
    HostText copy(static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t))));
    if (copy) text.copy(copy.get(), text.size());
    return copy;
}

DWORD ProcessOf(HWND hWnd) {
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    return dwProcess;
}

std::optional<CapMgrExcludeMode> ExcludeModeOf(std::uint32_t dwAction) {
    switch (dwAction) {
        case SS_TRANSPARENT_ADD:
            return CAPMGR_TRANSPARENT_ADD;
        case SS_TRANSPARENT_REMOVE:
            return CAPMGR_TRANSPARENT_REMOVE;
        case SS_IGNORED_ADD:
            return CAPMGR_IGNORED_ADD;
        case SS_IGNORED_REMOVE:
            return CAPMGR_IGNORED_REMOVE;
        default:
            return std::nullopt;
    }
}

bool CanBeTransparent(HWND hWnd) {
    return (GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED) ||
           (GetWindowLongA(hWnd, GWL_STYLE) & WS_SYSMENU);
}

}  // namespace

SsErrorCode CSsAppWndWin::GetAppList(SsAppWndInfo* pList, std::uint32_t* pdwCount) {
    if (!pList || !pdwCount) return SS_ERR_INVALIDPARAM;
    const std::lock_guard lock(m_mutex);
    const std::uint32_t dwRoom = *pdwCount;
    *pdwCount = static_cast<std::uint32_t>(EnumAppList());
    if (dwRoom < *pdwCount) {
        SS_INFO("Sharing**** === CAsDataShare::GetAppList. WndCont:" << *pdwCount << ", Input:" << dwRoom);
        return SS_ERR_INVALIDPARAM;
    }
    return CopyAppList(pList);
}

std::size_t CSsAppWndWin::EnumAppList() {
    AsEnumTopLevelWindow(m_aWndList);
    return m_aWndList.size();
}

SsErrorCode CSsAppWndWin::CopyAppList(SsAppWndInfo* pList) {
    std::vector<HostText> titles;
    for (const SsAppWnd& entry : m_aWndList) {
        if (!titles.emplace_back(CopyForHost(entry.szWindowText))) return SS_ERR_NOMEMORY;
    }
    for (std::size_t i = 0; i < m_aWndList.size(); ++i) {
        SsAppWnd& entry = m_aWndList[i];
        if (m_dwCaptureID) entry.bChecked = CapMgr_IsSharedWnd(*m_dwCaptureID, entry.hWnd);
        pList[i] = {entry.hWnd, titles[i].release(), entry.hIcon, entry.bChecked};
    }
    return VC_OK;
}

SsErrorCode CSsAppWndWin::InitList() {
    SS_INFO("==> CSsAppWndWin::InitList begin");
    const std::lock_guard lock(m_mutex);
    m_aWndList.clear();
    m_sharedWnds.clear();
    m_transparentWnds.clear();
    m_ignoredWnds.clear();
    SS_INFO("<== CSsAppWndWin::InitList end");
    return VC_OK;
}

SsErrorCode CSsAppWndWin::HandleSharingAppWnd(HWND hWnd, std::uint32_t dwAction) {
    if (!hWnd) return SS_ERR_INVALIDWINDOW;
    if (dwAction > SS_APP_ADD) return SS_ERR_INVALIDPARAM;

    const std::lock_guard lock(m_mutex);
    const bool bAppWindow = IsWindow(hWnd) && AsIsAppWindow(hWnd);
    if (bAppWindow && !FindWndList(hWnd)) AddWndList(hWnd);
    // A removal holds whatever state the window is in, or a hidden one would be shared again when it returns.
    if (bAppWindow || dwAction == SS_APP_REMOVE) {
        SetShareAppWndCapturte(hWnd, dwAction);
        SetShareAppWndList(hWnd, dwAction);
    }
    if (!bAppWindow) {
        SS_INFO("<== CSsAppWndWin::HandleSharingAppWnd. IsWindow(hWind):"
                << IsWindow(hWnd) << ", visible:" << IsWindowVisible(hWnd)
                << ", owner:" << GetWindow(hWnd, GW_OWNER));
        return SS_ERR_INVALIDWINDOW;
    }
    SS_INFO("<== CSsAppWndWin::HandleSharingAppWnd. ret: " << VC_OK);
    return VC_OK;
}

bool CSsAppWndWin::FindWndList(HWND hWnd) const {
    return std::any_of(m_aWndList.begin(), m_aWndList.end(),
                       [&](const SsAppWnd& entry) { return entry.hWnd == hWnd; });
}

void CSsAppWndWin::AddWndList(HWND hWnd) {
    if (const std::optional<std::u16string> title = AsGetWndTitle(hWnd, kAddTitleTimeoutMs)) {
        m_aWndList.push_back({hWnd, *title, AsGetWndIcon(hWnd)});
    }
}

void CSsAppWndWin::SetShareAppWndCapturte(HWND hWnd, std::uint32_t dwAction) {
    if (!m_dwCaptureID) return;
    CapMgr_SetSharedAppWnd(*m_dwCaptureID, hWnd, dwAction);
    if (dwAction == SS_APP_ADD) AsLogDesktopInfo(hWnd);
}

void CSsAppWndWin::SetShareAppWndList(HWND hWnd, std::uint32_t dwAction) {
    if (dwAction == SS_APP_REMOVE) {
        m_sharedWnds.erase(hWnd);
        return;
    }
    m_sharedWnds[hWnd] = ProcessOf(hWnd);
    RECT rect;
    GetWindowRect(hWnd, &rect);
    SS_INFO("=== CAsDataShare::SetShareAppWndList. Window Rect L:"
            << rect.left << ", T:" << rect.top << ", R:" << rect.right << ", B:" << rect.bottom);
}

SsErrorCode CSsAppWndWin::HandleTransparentWindow(HWND hWnd, std::uint32_t dwAction) {
    if (!hWnd) return SS_ERR_INVALIDWINDOW;
    if (!ExcludeModeOf(dwAction)) {
        SS_INFO("<== CSsAppWndWin::HandleTransparentWindow. dwAction is not right!");
        return SS_ERR_INVALIDPARAM;
    }
    if (!IsWindow(hWnd)) {
        SS_INFO("<== CSsAppWndWin::HandleTransparentWindow. Invalid Window, this window is not exist!");
        return SS_ERR_INVALIDWINDOW;
    }
    if (dwAction == SS_TRANSPARENT_ADD && !CanBeTransparent(hWnd)) {
        SS_INFO("<== CSsAppWndWin::HandleTransparentWindow. Invalid Window style!");
        return SS_ERR_INVALIDWINDOW;
    }

    const std::lock_guard lock(m_mutex);
    SetExcludeWndCapture(hWnd, dwAction);
    SetTransWndList(hWnd, dwAction);
    SS_INFO("<== CSsAppWndWin::HandleTransparentWindow. ret:" << VC_OK);
    return VC_OK;
}

void CSsAppWndWin::SetExcludeWndCapture(HWND hWnd, std::uint32_t dwAction) {
    if (m_dwCaptureID) CapMgr_SetExcludeWnd(*m_dwCaptureID, hWnd, *ExcludeModeOf(dwAction));
}

void CSsAppWndWin::SetTransWndList(HWND hWnd, std::uint32_t dwAction) {
    const bool bIgnored = dwAction == SS_IGNORED_ADD || dwAction == SS_IGNORED_REMOVE;
    std::set<HWND>& wnds = bIgnored ? m_ignoredWnds : m_transparentWnds;
    if (dwAction == SS_IGNORED_ADD || dwAction == SS_TRANSPARENT_ADD) {
        wnds.insert(hWnd);
    } else {
        wnds.erase(hWnd);
    }
}

void CSsAppWndWin::SetCaptureID(std::uint32_t dwCaptureID) {
    const std::lock_guard lock(m_mutex);
    m_dwCaptureID = dwCaptureID;
    SS_INFO("E== CAsDataShare::SetCaptureID. m_dwCaptureID:" << dwCaptureID);
}

void CSsAppWndWin::RefreshSetShareWnd() {
    const std::lock_guard lock(m_mutex);
    // The exclusions go first: after a move to another monitor, pictures are already being taken.
    RefreshExcludedWnds();
    std::erase_if(m_sharedWnds, [](const auto& shared) {
        return !IsWindow(shared.first) || ProcessOf(shared.first) != shared.second;
    });
    for (const auto& shared : m_sharedWnds) {
        SS_INFO("=== CSsAppWndWin::RefreshShareWnd. Refresh Share wnd hWnd:" << shared.first);
        SetShareAppWndCapturte(shared.first, SS_APP_ADD);
    }
}

void CSsAppWndWin::RefreshSetTransWnd() {
    const std::lock_guard lock(m_mutex);
    RefreshExcludedWnds();
}

void CSsAppWndWin::RefreshExcludedWnds() {
    const auto isClosed = [](HWND hWnd) { return !IsWindow(hWnd); };
    std::erase_if(m_ignoredWnds, isClosed);
    std::erase_if(m_transparentWnds, isClosed);
    for (const HWND hWnd : m_ignoredWnds) {
        SS_INFO("=== CSsAppWndWin::RefreshShareWnd. Refresh Ignore wnd hWnd:" << hWnd);
        SetExcludeWndCapture(hWnd, SS_IGNORED_ADD);
    }
    for (const HWND hWnd : m_transparentWnds) {
        SS_INFO("=== CSsAppWndWin::RefreshShareWnd. Refresh Trans wnd hWnd:" << hWnd);
        SetExcludeWndCapture(hWnd, SS_TRANSPARENT_ADD);
    }
}
