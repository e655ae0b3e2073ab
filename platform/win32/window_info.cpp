#include "platform/win32/window_info.h"

#include <xcb/res.h>

#include <algorithm>

#include "platform/win32/monitor_layout.h"
#include "platform/win32/own_window.h"
#include "platform/win32/shared_display.h"
#include "platform/x11/window.h"

using win32::Fail;

namespace {

constexpr std::uint32_t kIconicState = 3;  // of the ICCCM's WM_STATE
constexpr std::uint8_t kDepthWithAlpha = 32;

// 0 when the window lacks the property.
std::uint32_t FirstWord(const x11::Connection& display, xcb_window_t window, std::string_view property) {
    const std::vector<std::uint32_t> words = x11::GetWords(display, window, property);
    return words.empty() ? 0 : words.front();
}

x11::Reply<xcb_get_window_attributes_reply_t> AttributesOf(const x11::Connection& display, HWND window) {
    auto attributes =
        display.Await(xcb_get_window_attributes_reply, xcb_get_window_attributes(display.get(), window));
    if (!attributes) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return attributes;
}

// The program's window in the front-most frame behind `frame`, or in the very first without one.
HWND FirstBehind(const x11::Connection& display, std::optional<xcb_window_t> frame) {
    const std::vector<xcb_window_t> stack = x11::Children(display, display.root());
    const auto above = frame ? std::find(stack.begin(), stack.end(), *frame) : stack.end();
    if (above == stack.begin() || (frame && above == stack.end())) return 0;
    return x11::ClientOf(display, *std::prev(above));
}

// Holds for every local program, also one that does not say who it is.
DWORD ProcessKnownToServer(const x11::Connection& display, xcb_window_t window) {
    if (!display.Extension(xcb_res_id)) return 0;
    const xcb_res_client_id_spec_t wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const auto reply =
        display.Await(xcb_res_query_client_ids_reply, xcb_res_query_client_ids(display.get(), 1, &wanted));
    if (!reply || reply->num_ids == 0) return 0;
    const xcb_res_client_id_value_t* id = xcb_res_query_client_ids_ids_iterator(reply.get()).data;
    return id->length != 0 ? *xcb_res_client_id_value_value(id) : 0;
}

DWORD ProcessOf(const x11::Connection& display, xcb_window_t window) {
    const xcb_window_t top_level = x11::TopLevelOf(display, window);
    if (!top_level) return 0;
    const DWORD stated = FirstWord(display, x11::ClientOf(display, top_level), "_NET_WM_PID");
    return stated ? stated : ProcessKnownToServer(display, window);
}

bool CanBeTranslucent(const x11::Connection& display, xcb_window_t window) {
    const auto geometry = display.Await(xcb_get_geometry_reply, xcb_get_geometry(display.get(), window));
    return (geometry && geometry->depth == kDepthWithAlpha) ||
           !x11::GetWords(display, window, "_NET_WM_WINDOW_OPACITY").empty();
}

bool IsOwnAndEmpty(HWND handle) {
    const auto window = win32::FindOwnWindow(handle);
    if (!window) return false;
    const std::lock_guard lock(window->mutex);
    return !window->HasArea();
}

}  // namespace

BOOL IsWindow(HWND window) {
    const win32::Display display = win32::SharedDisplayFor(window);
    return display && AttributesOf(*display, window);
}

BOOL IsWindowVisible(HWND window) {
    const win32::Display display = win32::SharedDisplayFor(window);
    const auto attributes = display ? AttributesOf(*display, window) : nullptr;
    if (!attributes || attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY) return FALSE;
    if (attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
        return FirstWord(*display, window, "WM_STATE") == kIconicState;
    }
    // Window managers and toolkits keep helpers of one pixel mapped, off the screen.
    const auto bounds = x11::BoundsOf(*display, window);
    return bounds && (bounds->width > 1 || bounds->height > 1);
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!rect) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    const win32::Display display = win32::SharedDisplayFor(window);
    if (!display) return FALSE;
    const auto bounds = x11::BoundsOf(*display, window);
    if (!bounds) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    *rect = win32::ToRect(IsOwnAndEmpty(window) ? x11::Rect{bounds->x, bounds->y} : *bounds);
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!GetWindowRect(window, rect)) return FALSE;
    *rect = {0, 0, rect->right - rect->left, rect->bottom - rect->top};
    return TRUE;
}

HWND GetDesktopWindow() {
    const win32::Display display = win32::SharedDisplay();
    return display ? display->root() : 0;
}

HWND GetWindow(HWND window, UINT relation) {
    const win32::Display display = win32::SharedDisplayFor(window);
    if (!display) return 0;
    if (relation == GW_OWNER) return FirstWord(*display, window, "WM_TRANSIENT_FOR");
    if (relation == GW_HWNDNEXT) return FirstBehind(*display, x11::TopLevelOf(*display, window));
    if (relation == GW_CHILD && window == display->root()) return FirstBehind(*display, std::nullopt);
    return Fail(ERROR_INVALID_PARAMETER, 0);
}

HWND GetForegroundWindow() {
    const win32::Display display = win32::SharedDisplay();
    if (!display) return 0;
    const auto focus = display->Await(xcb_get_input_focus_reply, xcb_get_input_focus(display->get()));
    xcb_window_t window = focus ? focus->focus : XCB_NONE;
    if (window == XCB_INPUT_FOCUS_POINTER_ROOT || window == display->root()) {  // the keys follow the pointer
        const auto pointer =
            display->Await(xcb_query_pointer_reply, xcb_query_pointer(display->get(), display->root()));
        window = pointer ? pointer->child : XCB_NONE;
    }
    return window ? x11::ClientOf(*display, x11::TopLevelOf(*display, window)) : 0;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* process_id) {
    const auto own = win32::FindOwnWindow(window);
    if (process_id) {
        const win32::Display display = win32::SharedDisplayFor(window);
        *process_id = display ? ProcessOf(*display, window) : 0;
    }
    return own ? own->thread_id : 0;
}

LONG GetWindowLongA(HWND window, int index) {
    if (index != GWL_STYLE && index != GWL_EXSTYLE) return Fail(ERROR_INVALID_PARAMETER, 0);
    const win32::Display display = win32::SharedDisplayFor(window);
    const auto attributes = display ? AttributesOf(*display, window) : nullptr;
    if (!attributes) return 0;

    const auto own = win32::FindOwnWindow(window);
    if (index == GWL_EXSTYLE) {
        return static_cast<LONG>(own                                  ? own->ex_style
                                 : CanBeTranslucent(*display, window) ? WS_EX_LAYERED
                                                                      : 0);
    }
    const DWORD style = own ? own->style : attributes->override_redirect ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    return static_cast<LONG>(style | (IsWindowVisible(window) ? WS_VISIBLE : 0));
}
