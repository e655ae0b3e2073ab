/*
 * Checks keyboard and pointer input in both directions against a private X server. In one
 * direction xdotool or hand-made X events act on a test window, and the messages that it receives
 * are examined; in the other, injected keys are caught by an observer and compared as X key
 * symbols or text. One table of keys serves both directions. Events arrive asynchronously, so a
 * test pumps messages until the expected number is there before it looks at them.
 */
#include "platform/win32/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/input_observer.h"
#include "tests/support/test_window.h"
#include "tests/support/xvfb.h"

namespace {

using test::Inputs;
using test::TestWindow;
using testing::ElementsAre;

struct KeyCase {
    xcb_keysym_t keysym;
    int keycode;  // on the server's default keyboard
    BYTE virtual_key;
    bool extended = false;
};

// A virtual key alone can be ambiguous: Return and the keypad's Enter are both 0x0D, and Left and
// the keypad's Left both 0x25. The extended flag tells them apart, set for the keypad's Enter but
// for the Left that is not on the keypad.
constexpr KeyCase kKeys[] = {
    {XK_a, 38, 'A'},
    {XK_z, 52, 'Z'},
    {XK_0, 19, '0'},
    {XK_semicolon, 47, 0xBA},
    {XK_slash, 61, 0xBF},
    {XK_backslash, 51, 0xDC},
    {XK_F1, 67, 0x70},
    {XK_F12, 96, 0x7B},
    {XK_Return, 36, 0x0D},
    {XK_KP_Enter, 104, 0x0D, true},
    {XK_Left, 113, 0x25, true},
    {XK_KP_Left, 83, 0x25},
    {XK_Delete, 119, 0x2E, true},
    {XK_KP_Divide, 106, 0x6F, true},
    {XK_Shift_L, 50, 0x10},
    {XK_Control_L, 37, 0x11},
    {XK_Control_R, 105, 0x11, true},
    {XK_Alt_L, 64, 0x12},
    {XK_Alt_R, 108, 0x12, true},
    {XK_Super_L, 133, 0x5B, true},
};

// The release repeats the flags of the press, so that both name the same physical key.
void Tap(BYTE virtual_key, bool extended = false) {
    const DWORD flags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
    keybd_event(virtual_key, 0, flags, 0);
    keybd_event(virtual_key, 0, flags | KEYEVENTF_KEYUP, 0);
}

class Input : public testing::Test {
protected:
    // The server is a member and thus runs before this body connects to it. Key repeat is off
    // because a key held for long would add key-down messages and upset the counts.
    Input() { test::TurnOffKeyRepeat(test::XClient().display()); }

    // Puts the pointer, and so the keys, on the window, and gives the key messages of these keycodes.
    std::vector<MSG> Type(TestWindow& window, const std::vector<int>& keycodes) {
        std::vector<std::string> command = {"xdotool", "mousemove", "5", "5", "key", "--delay", "0"};
        for (const int keycode : keycodes) {
            command.push_back(std::to_string(keycode));
        }
        xvfb_.Run(command);
        // The range runs from 0x100 to 0x105 and so takes in ordinary and system key messages,
        // presses as well as releases.
        const auto received = [&] { return window.Received(WM_KEYDOWN, WM_SYSKEYUP); };
        // Each keycode gives a press and a release, so twice as many messages are awaited. A
        // timeout fails the expectation but still returns what came, so callers check the size
        // before they index.
        EXPECT_TRUE(test::PumpUntil([&] { return received().size() >= 2 * keycodes.size(); }));
        return received();
    }

    const test::Xvfb xvfb_;
};

TEST_F(Input, KeysBecomeVirtualKeys) {
    std::vector<int> keycodes;
    for (const KeyCase& key : kKeys) {
        keycodes.push_back(key.keycode);
    }
    TestWindow window;
    const std::vector<MSG> messages = Type(window, keycodes);
    ASSERT_EQ(messages.size(), 2 * std::size(kKeys));
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const KeyCase& key = kKeys[i / 2];
        SCOPED_TRACE(key.keycode);
        // Messages alternate between press and release, and each up message is numbered one above
        // its down message, so i % 2 picks the right one. Alt, VK_MENU, comes as a system key.
        EXPECT_EQ(messages[i].message, (key.virtual_key == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN) + i % 2);
        EXPECT_EQ(messages[i].wParam, key.virtual_key);
        // Bit 24 of lParam is the extended flag.
        EXPECT_EQ(messages[i].lParam >> 24 & 1, key.extended);
    }
}

TEST_F(Input, VirtualKeysAreInjectedAsTheirKeys) {
    test::InputObserver observer;
    Inputs expected;
    for (const KeyCase& key : kKeys) {
        Tap(key.virtual_key, key.extended);
        expected.insert(expected.end(), {test::KeyDown(key.keysym), test::KeyUp(key.keysym)});
    }
    // Neither code names a key, so neither may add anything to what the observer collects.
    Tap(0);
    Tap(0x07);  // no key
    EXPECT_EQ(observer.Take(), expected);
}

TEST_F(Input, KeypadDigitsAreDigitsWhateverNumLockIsWhereTheyAreInjected) {
    {
        TestWindow window;
        // Indices 0 and 1 are Num Lock's own press and release, so index 2 is the keypad key going
        // down, now as a digit.
        EXPECT_EQ(Type(window, {/*Num Lock*/ 77, /*keypad 7*/ 79}).at(2).wParam, VK_NUMPAD0 + 7u);
    }
    test::InputObserver observer;
    for (const int digit : {1, 2}) {
        Tap(VK_NUMPAD0 + digit);
        // Home goes out without the extended flag, like the keypad's own, and must not turn into a
        // 7 while Num Lock is on. Num Lock is toggled after each round, so 1 and 2 are injected
        // under opposite states.
        Tap(VK_HOME);
        Tap(VK_NUMLOCK);
    }
    EXPECT_EQ(observer.Text(), "12");
}

TEST_F(Input, EveryTypingKeyOfAnotherLayoutComesBackAsItself) {
    // The ranges are the four rows of typing keys, and 94 is the extra key beside the left Shift
    // of many keyboards. Keycode 50, Shift itself, is left out.
    std::vector<int> keycodes = {94};
    for (const auto& [first, last] : {std::pair(10, 21), {24, 35}, {38, 49}, {51, 61}}) {
        for (int keycode = first; keycode <= last; ++keycode) {
            keycodes.push_back(keycode);
        }
    }
    for (const char* layout : {"de", "fr", "ru"}) {
        SCOPED_TRACE(layout);
        TestWindow window;
        // The layout changes while the window already exists, so the key mapping has to follow the
        // change.
        xvfb_.Run({"setxkbmap", layout});
        const std::vector<MSG> messages = Type(window, keycodes);
        ASSERT_EQ(messages.size(), 2 * keycodes.size());
        for (std::size_t i = 0; i < keycodes.size(); ++i) {
            // X keycodes are scan codes plus 8, so mapping the virtual key back must give the
            // keycode that was typed, whatever the layout calls the key.
            EXPECT_EQ(MapVirtualKeyA(messages[2 * i].wParam, MAPVK_VK_TO_VSC) + 8, UINT(keycodes[i]));
        }
        if (layout == std::string("de")) {
            // Z sits on keycode 29 in the German layout, against 52 in the table above.
            EXPECT_EQ(MapVirtualKeyA('Z', MAPVK_VK_TO_VSC) + 8, 29u);
        }
    }
}

TEST_F(Input, KeyStateIsThatOfTheMessageAndOtherwiseLive) {
    TestWindow window;
    std::vector<bool> shift_at_letters;
    window.on_message = [&](const MSG& message) {
        // Presses of Shift are passed over, so one entry is recorded for a and one for b.
        if (message.message != WM_KEYDOWN || message.wParam == VK_SHIFT) return;
        shift_at_letters.push_back(GetAsyncKeyState(VK_LSHIFT) < 0);
    };
    xvfb_.Run({"xdotool", "mousemove", "5", "5", "key", "shift+a", "b", "keydown", "50"});
    // The four presses are Shift, a, b and Shift again. That last Shift stays down, so a live
    // query while b is handled could already see it; the expected false shows that the state
    // belongs to the message.
    ASSERT_TRUE(window.WaitFor(WM_KEYDOWN, 4));
    EXPECT_THAT(shift_at_letters, ElementsAre(true, false));

    // No message is being handled now, so the queries must see the new state without any pumping.
    // A negative result means that the key is down.
    xvfb_.Run({"xdotool", "keyup", "50", "keydown", "105"});
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetAsyncKeyState(VK_RCONTROL), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LCONTROL), 0);
}

MATCHER_P3(IsMessage, message, wparam, lparam, "") {
    *result_listener << std::hex << arg.message << ' ' << arg.wParam << ' ' << arg.lParam;
    return arg.message == message && arg.wParam == static_cast<WPARAM>(wparam) && arg.lParam == lparam;
}

TEST_F(Input, PointerEventsBecomeMessagesWithSignedClientCoordinates) {
    TestWindow window({.bounds = {100, 100, 300, 200}});
    xvfb_.Run({"xdotool", "mousemove", "110", "120", "click", "4", "click", "5", "mousedown", "3",
               "mousemove", "90", "95", "mouseup", "3"});
    ASSERT_TRUE(window.WaitFor(WM_RBUTTONUP));
    // The wheel messages carry screen coordinates, (110, 120), the others client ones. A step is
    // 120, or 0x78, in the high word, and -120 gives 0xFF88. Moving to (90, 95) with the button
    // held leaves the window at (100, 100), hence (-10, -5).
    EXPECT_THAT(window.Received(WM_MOUSEMOVE, WM_MOUSEWHEEL),
                ElementsAre(IsMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 20)),
                            IsMessage(WM_MOUSEWHEEL, 0x00780000, MAKELPARAM(110, 120)),
                            IsMessage(WM_MOUSEWHEEL, 0xFF880000, MAKELPARAM(110, 120)),
                            IsMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 20)),
                            IsMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(-10, -5)),
                            IsMessage(WM_RBUTTONUP, 0, MAKELPARAM(-10, -5))));
}

TEST_F(Input, DoubleClicksGoOnlyToAClassThatAsks) {
    const test::XClient client;
    for (const UINT class_style : {UINT{0}, CS_DBLCLKS}) {
        TestWindow window({.class_style = class_style});
        // Sent by hand, so that the times do not depend on the machine's load.
        for (const xcb_timestamp_t time : {1000, 1100, 1200, 2000}) {
            const xcb_button_press_event_t press{.response_type = XCB_BUTTON_PRESS,
                                                 .detail = 1,
                                                 .time = time,
                                                 .event = static_cast<xcb_window_t>(window.handle())};
            xcb_send_event(client.display().get(), 0, press.event, 0, reinterpret_cast<const char*>(&press));
        }
        client.display().Sync();
        const auto presses = [&] { return window.Received(WM_LBUTTONDOWN, WM_LBUTTONDBLCLK); };
        ASSERT_TRUE(test::PumpUntil([&] { return presses().size() == 4; }));
        EXPECT_EQ(presses()[1].message, class_style ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
        EXPECT_EQ(window.Received(WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK).size(), class_style ? 1u : 0u);
    }
}

}  // namespace
