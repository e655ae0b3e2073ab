#include "platform/win32/window.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/win32/event_source.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/own_window.h"
#include "platform/win32/shared_display.h"
#include "platform/x11/rect.h"
#include "platform/x11/window.h"

using win32::Fail;
using win32::OwnWindow;

namespace {

constexpr std::uint32_t kWindowEvents =
    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
    XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_KEYMAP_STATE |
    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;

// Of the ICCCM's WM_NORMAL_HINTS and WM_HINTS.
constexpr std::size_t kSizeHintWords = 18;
constexpr std::uint32_t kUserPositionAndSize = 3;
constexpr std::size_t kHintWords = 9;
constexpr std::uint32_t kInputHint = 1;

std::uint32_t XSide(int side) {
    return std::clamp<int>(side, 1, std::numeric_limits<std::int16_t>::max());
}

void Describe(const x11::Connection& display, const OwnWindow& window, std::string_view title, HWND owner) {
    const auto set_word = [&](const char* property, const char* type, std::uint32_t word) {
        x11::SetWords(display, window.id, property, type, {&word, 1});
    };
    const std::string class_name = window.window_class->name + '\0';
    x11::SetText(display, window.id, "WM_CLASS", "STRING", class_name + class_name);
    x11::SetText(display, window.id, "WM_NAME", "UTF8_STRING", title);
    x11::SetText(display, window.id, "_NET_WM_NAME", "UTF8_STRING", title);
    x11::SetWords(display, window.id, "WM_NORMAL_HINTS", "WM_SIZE_HINTS",
                  std::array<std::uint32_t, kSizeHintWords>{kUserPositionAndSize});
    x11::SetWords(display, window.id, "WM_HINTS", "WM_HINTS",
                  std::array<std::uint32_t, kHintWords>{kInputHint, /*takes the focus*/ 1});
    set_word("WM_PROTOCOLS", "ATOM", display.Atom("WM_DELETE_WINDOW"));
    set_word("_NET_WM_PID", "CARDINAL", GetCurrentProcessId());
    if (owner) set_word("WM_TRANSIENT_FOR", "WINDOW", owner);
}

bool CreateXWindow(OwnWindow& window, int x, int y, const char* title, HWND owner) {
    const x11::Connection& display = window.source->display();
    window.id = display.NewId();
    const std::uint32_t values[] = {window.window_class->background, (window.style & WS_POPUP) != 0,
                                    kWindowEvents};
    if (!display.Check(xcb_create_window_checked(
            display.get(), XCB_COPY_FROM_PARENT, window.id, display.root(), x11::XCoordinate(x),
            x11::XCoordinate(y), XSide(window.size.cx), XSide(window.size.cy), /*border_width=*/0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
            XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values))) {
        return false;
    }
    Describe(display, window, title ? title : "", owner);
    if (window.ex_style & WS_EX_TRANSPARENT) win32::LetInputThrough(display, window.id);
    if (window.ex_style & WS_EX_LAYERED) win32::ShowNothing(display, window.id);
    if (window.IsTopmost()) window.source->WatchStacking();
    return display.Sync();
}

// Brings the X window in line with the record. The caller holds the window's mutex.
bool ApplyVisibility(const x11::Connection& display, const OwnWindow& window) {
    if (window.shown && window.HasArea()) {
        if (window.IsTopmost()) win32::Raise(display, window.id);
        return display.Check(xcb_map_window_checked(display.get(), window.id));
    }
    if (window.ex_style & WS_EX_LAYERED) win32::ShowNothing(display, window.id);
    return display.Check(xcb_unmap_window_checked(display.get(), window.id));
}

void Resize(const x11::Connection& display, OwnWindow& window, SIZE size) {
    if ((window.ex_style & WS_EX_LAYERED) && size != window.size) win32::ShowNothing(display, window.id);
    window.size = size;
    const std::uint32_t sides[] = {XSide(size.cx), XSide(size.cy)};
    xcb_configure_window(display.get(), window.id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, sides);
}

// Returns the value at the offset, and replaces it when there is a new one.
LONG_PTR AccessWindowBytes(HWND handle, int offset, std::optional<LONG_PTR> replacement) {
    const auto window = win32::FindOwnWindow(handle);
    if (!window) return 0;
    const std::lock_guard lock(window->mutex);
    LONG_PTR value = 0;
    if (offset < 0 || offset + sizeof(value) > window->bytes.size()) return Fail(ERROR_INVALID_PARAMETER, 0);
    std::memcpy(&value, &window->bytes[offset], sizeof(value));
    if (replacement) std::memcpy(&window->bytes[offset], &*replacement, sizeof(value));
    return value;
}

}  // namespace

void win32::Raise(const x11::Connection& display, xcb_window_t window) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(display.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
}

HMODULE GetModuleHandleA(const char* name) {
    static char executable;
    return name ? Fail(ERROR_FILE_NOT_FOUND, nullptr) : &executable;
}

HWND CreateWindowExA(DWORD ex_style, const char* class_name, const char* title, DWORD style, int x, int y,
                     int width, int height, HWND owner, void*, HINSTANCE, void*) {
    const auto window = std::make_shared<OwnWindow>();
    window->window_class = win32::FindWindowClass(class_name);
    if (!window->window_class) return 0;
    window->style = style & ~WS_VISIBLE;
    window->ex_style = ex_style;
    window->thread_id = GetCurrentThreadId();
    window->bytes.resize(window->window_class->window_bytes);
    window->size = {width, height};
    window->source = win32::MessageQueue::Current().OpenSource();
    if (!window->source || !CreateXWindow(*window, x, y, title, owner)) {
        return Fail(ERROR_DEVICE_NOT_CONNECTED, 0);
    }
    win32::AddOwnWindow(window);
    if (style & WS_VISIBLE) ShowWindow(window->id, SW_SHOW);
    return window->id;
}

BOOL DestroyWindow(HWND handle) {
    const auto window = win32::FindOwnWindow(handle);
    if (!window || window->destroying.exchange(true)) return FALSE;
    const bool own_thread = window->thread_id == GetCurrentThreadId();
    if (own_thread) window->window_class->procedure(handle, WM_DESTROY, 0, 0);
    win32::RemoveOwnWindow(handle);

    const win32::Display shared = own_thread ? nullptr : win32::SharedDisplay();
    const x11::Connection& display = shared ? *shared : window->source->display();
    display.Check(xcb_destroy_window_checked(display.get(), window->id));
    return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

BOOL ShowWindow(HWND handle, int command) {
    const auto window = win32::FindOwnWindow(handle);
    const win32::Display display = window ? win32::SharedDisplay() : nullptr;
    if (!display) return FALSE;
    const std::lock_guard lock(window->mutex);
    const bool was_shown = std::exchange(window->shown, command != SW_HIDE);
    ApplyVisibility(*display, *window);
    return was_shown;
}

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int width, int height, UINT flags) {
    const auto window = win32::FindOwnWindow(handle);
    const win32::Display display = window ? win32::SharedDisplay() : nullptr;
    if (!display) return FALSE;
    const std::lock_guard lock(window->mutex);
    if (!(flags & SWP_NOMOVE)) {
        const std::int32_t corner[] = {x, y};
        xcb_configure_window(display->get(), window->id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner);
    }
    if (!(flags & SWP_NOSIZE)) Resize(*display, *window, {width, height});
    if (!(flags & SWP_NOZORDER)) win32::Raise(*display, window->id);
    if (flags & SWP_SHOWWINDOW) window->shown = true;
    return ApplyVisibility(*display, *window) || Fail(ERROR_INVALID_WINDOW_HANDLE, false);
}

LONG_PTR SetWindowLongPtrA(HWND window, int offset, LONG_PTR value) {
    return AccessWindowBytes(window, offset, value);
}

LONG_PTR GetWindowLongPtrA(HWND window, int offset) {
    return AccessWindowBytes(window, offset, std::nullopt);
}
