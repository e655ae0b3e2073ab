// A window's class, title and icon: the part of window_info.h that reads them from its properties.

#include <algorithm>
#include <string>

#include "platform/util/unicode.h"
#include "platform/win32/icon_handle.h"
#include "platform/win32/message.h"
#include "platform/win32/shared_display.h"
#include "platform/win32/window_info.h"
#include "platform/x11/window.h"

namespace {

// The older properties are meant to be Latin-1, but many programs put UTF-8 into them.
std::u16string Decode(std::string_view text) {
    constexpr char16_t kReplacement = u'\uFFFD';
    std::u16string decoded = mc_to_utf16(text);
    if (decoded.find(kReplacement) == std::u16string::npos) return decoded;
    decoded.clear();
    for (const unsigned char byte : text) {
        decoded.push_back(byte);
    }
    return decoded;
}

int CopyOut(std::u16string_view text, WCHAR* buffer, int capacity) {
    if (!buffer || capacity <= 0) return win32::Fail(ERROR_INVALID_PARAMETER, 0);
    const std::size_t length = text.substr(0, text.find(u'\0')).copy(buffer, capacity - 1);
    buffer[length] = u'\0';
    return static_cast<int>(length);
}

std::string TextOf(HWND window, std::string_view property) {
    const win32::Display display = win32::SharedDisplayFor(window);
    return display ? x11::GetText(*display, window, property) : "";
}

HICON IconOf(HWND window) {
    const win32::Display display = win32::SharedDisplayFor(window);
    if (!display || x11::GetWords(*display, window, "_NET_WM_ICON").empty()) return nullptr;
    return win32::IconName{win32::IconKind::kWindowIcon, static_cast<std::uint32_t>(window)}.ToHandle();
}

}  // namespace

int GetClassNameW(HWND window, WCHAR* name, int capacity) {
    const std::string names = TextOf(window, "WM_CLASS");  // the instance's, and then the class's
    const std::size_t separator = names.find('\0');
    return CopyOut(Decode(separator == std::string::npos ? names : names.substr(separator + 1)), name,
                   capacity);
}

int GetWindowTextW(HWND window, WCHAR* title, int capacity) {
    const std::string utf8 = TextOf(window, "_NET_WM_NAME");
    return CopyOut(utf8.empty() ? Decode(TextOf(window, "WM_NAME")) : mc_to_utf16(utf8), title, capacity);
}

LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT, UINT,
                            ULONG_PTR* result) {
    if (message != WM_GETTEXT && message != WM_GETICON) return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    if (!IsWindow(window)) return FALSE;
    const ULONG_PTR answer = message == WM_GETTEXT ? GetWindowTextW(window, reinterpret_cast<WCHAR*>(lparam),
                                                                    static_cast<int>(wparam))
                                                   : reinterpret_cast<ULONG_PTR>(IconOf(window));
    if (result) *result = answer;
    return TRUE;
}
