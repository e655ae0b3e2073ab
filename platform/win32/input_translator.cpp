#include "platform/win32/input_translator.h"

#include <cstdlib>
#include <utility>

#include "platform/win32/own_window.h"
#include "platform/win32/virtual_keys.h"

namespace win32 {
namespace {

constexpr xcb_timestamp_t kDoubleClickMs = 500;
constexpr int kDoubleClickPixels = 2;
constexpr std::size_t kFirstNotifiedKeycode = 8;  // a KeymapNotify event has no room for those below

struct ButtonMessages {
    xcb_button_t button;
    std::uint16_t state_mask;
    WORD flag;
    UINT down;
    UINT up;
    UINT double_click;
};
constexpr ButtonMessages kButtons[] = {
    {kLeftButton, XCB_BUTTON_MASK_1, MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {kMiddleButton, XCB_BUTTON_MASK_2, MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
    {kRightButton, XCB_BUTTON_MASK_3, MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
};

WORD MouseKeysOf(std::uint16_t state) {
    WORD flags =
        (state & XCB_MOD_MASK_SHIFT ? MK_SHIFT : 0) | (state & XCB_MOD_MASK_CONTROL ? MK_CONTROL : 0);
    for (const ButtonMessages& entry : kButtons) {
        if (state & entry.state_mask) flags |= entry.flag;
    }
    return flags;
}

MSG OnMotion(const xcb_motion_notify_event_t& event) {
    return {event.event, WM_MOUSEMOVE, MouseKeysOf(event.state), MAKELPARAM(event.event_x, event.event_y)};
}

MSG OnWheel(const xcb_button_press_event_t& event) {
    const int delta = event.detail == kWheelUpButton ? WHEEL_DELTA : -WHEEL_DELTA;
    return {event.event, WM_MOUSEWHEEL, MAKELONG(MouseKeysOf(event.state), static_cast<WORD>(delta)),
            MAKELPARAM(event.root_x, event.root_y)};
}

bool WantsDoubleClicks(HWND handle) {
    const auto window = FindOwnWindow(handle);
    return window && (window->window_class->style & CS_DBLCLKS);
}

}  // namespace

std::optional<MSG> InputTranslator::Translate(const xcb_generic_event_t& event) {
    switch (const int type = x11::TypeOf(event)) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            return OnKey(As<xcb_key_press_event_t>(event), type == XCB_KEY_PRESS);
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            return OnButton(As<xcb_button_press_event_t>(event), type == XCB_BUTTON_PRESS);
        case XCB_MOTION_NOTIFY:
            return OnMotion(As<xcb_motion_notify_event_t>(event));
        case XCB_KEYMAP_NOTIFY:  // follows each return of the focus or the pointer
            keys_down_ = UnpackKeys(As<xcb_keymap_notify_event_t>(event).keys, kFirstNotifiedKeycode);
            break;
        case XCB_FOCUS_OUT:  // from now on the releases go elsewhere
            keys_down_.reset();
            break;
        case XCB_MAPPING_NOTIFY:
            keymap_.reset();
            break;
    }
    return std::nullopt;
}

std::optional<MSG> InputTranslator::OnKey(const xcb_key_press_event_t& event, bool pressed) {
    const bool was_down = keys_down_[event.detail];
    keys_down_[event.detail] = pressed;
    const Key key = CurrentKeymap().KeyOf(event.detail, event.state & kNumLockMask);
    if (!key.code) return std::nullopt;

    const bool alt = IsKeyDown(VK_MENU);
    const bool system = (alt || key.code == VK_MENU || key.code == VK_F10) && !IsKeyDown(VK_CONTROL);
    const UINT message = pressed ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    const int flags = (key.extended ? KF_EXTENDED : 0) | (alt ? KF_ALTDOWN : 0) | (was_down ? KF_REPEAT : 0) |
                      (pressed ? 0 : KF_UP);
    return MSG{event.event, message, key.code, MAKELPARAM(/*repeat count*/ 1, flags)};
}

std::optional<MSG> InputTranslator::OnButton(const xcb_button_press_event_t& event, bool pressed) {
    if (pressed && (event.detail == kWheelUpButton || event.detail == kWheelDownButton))
        return OnWheel(event);
    for (const ButtonMessages& entry : kButtons) {
        if (entry.button != event.detail) continue;
        // X gives the state before the event, a message the state after it.
        const WPARAM keys = MouseKeysOf(event.state ^ entry.state_mask);
        const UINT message = !pressed                      ? entry.up
                             : CompletesDoubleClick(event) ? entry.double_click
                                                           : entry.down;
        return MSG{event.event, message, keys, MAKELPARAM(event.event_x, event.event_y)};
    }
    return std::nullopt;
}

bool InputTranslator::CompletesDoubleClick(const xcb_button_press_event_t& press) {
    const auto first = std::exchange(first_click_, press);
    const bool completes = first && first->event == press.event && first->detail == press.detail &&
                           press.time - first->time <= kDoubleClickMs &&
                           std::abs(press.root_x - first->root_x) <= kDoubleClickPixels &&
                           std::abs(press.root_y - first->root_y) <= kDoubleClickPixels &&
                           WantsDoubleClicks(press.event);
    if (completes) first_click_.reset();
    return completes;
}

const Keymap& InputTranslator::CurrentKeymap() {
    if (!keymap_) keymap_.emplace(display_);
    return *keymap_;
}

}  // namespace win32
