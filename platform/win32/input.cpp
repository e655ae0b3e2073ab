#include "platform/win32/input.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "platform/win32/input_translator.h"
#include "platform/win32/keymap.h"
#include "platform/win32/message.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/monitor_layout.h"
#include "platform/win32/shared_display.h"

namespace {

constexpr SHORT kKeyIsDown = std::numeric_limits<SHORT>::min();
constexpr int kKeycodeOfScanCode0 = 8;
constexpr double kAbsoluteRange = 65535;

struct ButtonFlags {
    xcb_button_t button;
    DWORD down;
    DWORD up;
};
constexpr ButtonFlags kButtons[] = {{win32::kLeftButton, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
                                    {win32::kRightButton, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                                    {win32::kMiddleButton, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}};

// Null also when the server takes no injected input.
win32::Display InjectionDisplay() {
    win32::Display display = win32::SharedDisplay();
    return display && display->Extension(xcb_test_id) ? display : nullptr;
}

void Inject(const x11::Connection& display, std::uint8_t type, std::uint8_t detail, std::int16_t x = 0,
            std::int16_t y = 0) {
    xcb_test_fake_input(display.get(), type, detail, XCB_CURRENT_TIME, display.root(), x, y, /*deviceid=*/0);
}

bool IsNumLockOn(const x11::Connection& display) {
    const auto pointer =
        display.Await(xcb_query_pointer_reply, xcb_query_pointer(display.get(), display.root()));
    return pointer && (pointer->mask & win32::kNumLockMask);
}

void ToggleNumLock(const x11::Connection& display, const win32::Keymap& keymap) {
    if (const auto num_lock = keymap.Find({VK_NUMLOCK})) {
        Inject(display, XCB_KEY_PRESS, num_lock->keycode);
        Inject(display, XCB_KEY_RELEASE, num_lock->keycode);
    }
}

// A keypad key means what its virtual key says, whatever the state of Num Lock here.
void Press(const x11::Connection& display, const win32::Keymap& keymap, const win32::Keystroke& stroke) {
    const bool toggle = stroke.num_lock && *stroke.num_lock != IsNumLockOn(display);
    if (toggle) ToggleNumLock(display, keymap);
    Inject(display, XCB_KEY_PRESS, stroke.keycode);
    if (toggle) ToggleNumLock(display, keymap);
}

std::int16_t ToCoordinate(double value) {
    using Limits = std::numeric_limits<std::int16_t>;
    return static_cast<std::int16_t>(std::clamp<double>(std::round(value), Limits::min(), Limits::max()));
}

// The caller's division lost less than half a pixel, so rounding gives back the pixel that it meant.
void Move(const x11::Connection& display, bool absolute, double x, double y) {
    if (absolute) {
        const std::vector<RECT> monitors = win32::MonitorLayout(display);
        if (monitors.empty()) return;
        x *= (monitors.front().right - monitors.front().left) / kAbsoluteRange;
        y *= (monitors.front().bottom - monitors.front().top) / kAbsoluteRange;
    }
    // For a motion, the detail of XTest says whether it is relative.
    Inject(display, XCB_MOTION_NOTIFY, /*detail=*/!absolute, ToCoordinate(x), ToCoordinate(y));
}

// X knows only whole notches, so finer steps add up until they make one.
void TurnWheel(const x11::Connection& display, SHORT delta) {
    static std::mutex mutex;
    static int unspent = 0;  // guarded by mutex
    const std::lock_guard lock(mutex);
    const int notches = (unspent + delta) / WHEEL_DELTA;
    unspent = (unspent + delta) % WHEEL_DELTA;

    const xcb_button_t button = notches > 0 ? win32::kWheelUpButton : win32::kWheelDownButton;
    for (int i = 0; i < std::abs(notches); ++i) {
        Inject(display, XCB_BUTTON_PRESS, button);
        Inject(display, XCB_BUTTON_RELEASE, button);
    }
}

bool IsKeyDownNow(int virtual_key) {
    const win32::Display display = win32::SharedDisplay();
    if (!display) return false;
    const auto state = display->Await(xcb_query_keymap_reply, xcb_query_keymap(display->get()));
    if (!state) return false;
    const win32::KeysDown down = win32::UnpackKeys(state->keys, 0);
    return down.any() && win32::Keymap(*display).IsDown(virtual_key, down);
}

}  // namespace

SHORT GetAsyncKeyState(int virtual_key) {
    const std::optional<bool> as_of_message = win32::MessageQueue::WasKeyDown(virtual_key);
    return (as_of_message ? *as_of_message : IsKeyDownNow(virtual_key)) ? kKeyIsDown : 0;
}

UINT MapVirtualKeyA(UINT virtual_key, UINT mapping) {
    const win32::Display display = win32::SharedDisplay();
    if (!display || mapping != MAPVK_VK_TO_VSC) return 0;
    const auto stroke = win32::Keymap(*display).Find({static_cast<BYTE>(virtual_key)});
    return stroke ? stroke->keycode - kKeycodeOfScanCode0 : 0;
}

void keybd_event(BYTE virtual_key, BYTE, DWORD flags, ULONG_PTR) {
    const win32::Display display = InjectionDisplay();
    if (!display) return;
    const win32::Keymap keymap(*display);
    const auto stroke = keymap.Find({virtual_key, (flags & KEYEVENTF_EXTENDEDKEY) != 0});
    if (!stroke) return;

    if (flags & KEYEVENTF_KEYUP) {
        Inject(*display, XCB_KEY_RELEASE, stroke->keycode);
    } else {
        Press(*display, keymap, *stroke);
    }
    display->Sync();
}

void mouse_event(DWORD flags, LONG x, LONG y, LONG data, ULONG_PTR) {
    const win32::Display display = InjectionDisplay();
    if (!display) return;
    if (flags & MOUSEEVENTF_MOVE) Move(*display, flags & MOUSEEVENTF_ABSOLUTE, x, y);
    for (const ButtonFlags& entry : kButtons) {
        if (flags & entry.down) Inject(*display, XCB_BUTTON_PRESS, entry.button);
        if (flags & entry.up) Inject(*display, XCB_BUTTON_RELEASE, entry.button);
    }
    if (flags & MOUSEEVENTF_WHEEL) TurnWheel(*display, static_cast<SHORT>(data));
    display->Sync();
}
