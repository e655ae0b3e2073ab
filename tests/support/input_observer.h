#pragma once

#include <X11/keysym.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/x_client.h"

namespace test {

// What an application received. Build the expected ones with the functions below.
struct Input {
    enum Kind { kKeyDown, kKeyUp, kButtonDown, kButtonUp, kMove };

    Kind kind = kMove;
    std::uint32_t code = 0;  // the key's plain symbol (XK_a, also with Shift), or the X button
    int x = 0;               // on the screen; 0 for a key
    int y = 0;

    bool operator==(const Input&) const = default;
};
using Inputs = std::vector<Input>;

std::ostream& operator<<(std::ostream& stream, const Input& input);

inline Input KeyDown(xcb_keysym_t key) {
    return {Input::kKeyDown, key};
}
inline Input KeyUp(xcb_keysym_t key) {
    return {Input::kKeyUp, key};
}
// Buttons: 1 left, 2 middle, 3 right, 4 wheel up, 5 wheel down.
inline Input ButtonDown(xcb_button_t button, int x, int y) {
    return {Input::kButtonDown, button, x, y};
}
inline Input ButtonUp(xcb_button_t button, int x, int y) {
    return {Input::kButtonUp, button, x, y};
}
inline Input Move(int x, int y) {
    return {Input::kMove, 0, x, y};
}

// An application that covers the whole screen, holds the focus and notes its input. It speaks plain X and
// shares no code with platform/win32. Key repeat is turned off. One thread at a time.
class InputObserver {
public:
    // No name means $DISPLAY.
    explicit InputObserver(const std::string& display_name = "");

    XClient& client() { return client_; }
    xcb_window_t window() const { return window_; }

    // Everything since the last Take, once at least `count` events have come or patience has run out.
    Inputs Take(std::size_t count = 0);

    // What the key presses so far have typed, with Shift and Num Lock applied: printable ASCII only.
    std::string Text();

    // As the server sees it, whoever pressed them.
    bool AnyKeyDown() const;
    bool AnyButtonDown() const;

    // The cursor over the window. `argb` is premultiplied; a name such as "xterm" makes it a standard one.
    void SetCursor(int side, const std::vector<std::uint32_t>& argb, int hot_x, int hot_y,
                   const std::string& name = "");

private:
    void Collect();
    void NoteKey(const xcb_key_press_event_t& event, bool pressed);

    XClient client_;
    xcb_window_t window_;
    Inputs inputs_;
    std::string text_;
};

// For a display on which xdotool holds keys: a slow machine would otherwise type them more than once.
void TurnOffKeyRepeat(const x11::Connection& display);

}  // namespace test
