#include "util/display_metrics.h"

#include "platform/util/unicode.h"
#include "platform/win32/last_error.h"
#include "platform/win32/metrics.h"
#include "platform/win32/system_info.h"
#include "util/log.h"
#include "util/registry_key.h"

namespace {

// The display's true mode, where it may differ from what the process is told.
std::optional<DEVMODEW> GetUnscaledMode() {
    DEVMODEW mode{};
    if (!CAsUtil::IsProcessDpiInfo() || !EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode))
        return std::nullopt;
    return mode;
}

}  // namespace

bool CAsUtil::IsProcessDpiInfo() {
    WCHAR szProgram[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, szProgram, MAX_PATH);

    const CSsRegistryKey key(HKEY_CURRENT_USER,
                             R"(Software\Microsoft\Windows NT\CurrentVersion\AppCompatFlags\Layers\)");
    if (key.GetError() != ERROR_SUCCESS) {
        MC_TRACE(MC_TRACE_NORMAL, SS_TAG_AS,
                 "CAsUtil::IsProcessDpiInfo, open key failed: " << key.GetError());
        return false;
    }
    const std::string layers = key.ReadText(mc_to_utf8(szProgram).c_str()).value_or("");
    return layers.find("GDIDPISCALING") != std::string::npos ||
           layers.find("DPIUNAWARE") != std::string::npos;
}

double CAsUtil::GetDpiScale() {
    const std::optional<DEVMODEW> mode = GetUnscaledMode();
    const int iToldWidth = mode ? GetSystemMetrics(SM_CXSCREEN) : 0;
    return iToldWidth > 0 ? static_cast<double>(mode->dmPelsWidth) / iToldWidth : 1.0;
}

int GetWindowDeviceCaps(HDC hDC, int iIndex) {
    const int iValue = GetDeviceCaps(hDC, iIndex);
    return iIndex == HORZRES || iIndex == VERTRES ? static_cast<int>(iValue * CAsUtil::GetDpiScale())
                                                  : iValue;
}

int GetWindowSystemMetrics(int iIndex) {
    if (const std::optional<DEVMODEW> mode = GetUnscaledMode()) {
        if (iIndex == SM_CXSCREEN) return static_cast<int>(mode->dmPelsWidth);
        if (iIndex == SM_CYSCREEN) return static_cast<int>(mode->dmPelsHeight);
    }
    return GetSystemMetrics(iIndex);
}
