#include <gtest/gtest.h>

#include "interaction/control/controller_win.h"
#include "interaction/control/player.h"
#include "interaction/control/simulate_win.h"
#include "platform/win32/input.h"
#include "tests/support/input_observer.h"
#include "tests/support/test_window.h"
#include "tests/support/xvfb.h"

namespace {

using namespace test;

class Injector : public testing::Test {
protected:
    void Mouse(std::uint32_t flags, int x = 0, int y = 0, std::uint32_t data = 0) {
        EXPECT_EQ(injector_.OnReceiveMouseInputPDU(flags, x, y, data, 1), VC_OK);
    }

    Xvfb xvfb_{{.width = 2000, .height = 800}};
    InputObserver observer_;
    CSsSimulateWin injector_;
};

TEST_F(Injector, LandsOnEveryPixelOfEveryMonitor) {
    xvfb_.SetMonitors({{635, 0, 1365, 767}, {0, 0, 635, 800}});
    Inputs expected;
    for (int x = 0; x < 2000; ++x) {
        Mouse(SS_MOUSE_MOVE, x, x % 800);
        expected.push_back(Move(x, x % 800));
    }
    Mouse(SS_MOUSE_MOVE, -5, 40);
    expected.push_back(Move(0, 40));
    EXPECT_EQ(observer_.Take(expected.size()), expected);
}

TEST_F(Injector, ClicksAndTurnsTheWheelWhereTheMovesBeforeHaveLeftThePointer) {
    Mouse(SS_MOUSE_MOVE, 30, 40);
    Mouse(SS_MOUSE_RIGHT_DOUBLE_CLICK, 500, 500);
    Mouse(SS_MOUSE_RIGHT_UP, 500, 500);
    const auto down = [](int button, int x = 30) { return ButtonDown(button, x, 40); };
    const auto up = [](int button, int x = 30) { return ButtonUp(button, x, 40); };
    EXPECT_EQ(observer_.Take(5), (Inputs{Move(30, 40), down(3), up(3), down(3), up(3)}));

    for (const auto& [x, delta] : {std::pair(50, -120), {60, 60}, {70, 60}}) {
        Mouse(SS_MOUSE_MOVE, x, 40);
        Mouse(SS_MOUSE_WHEEL, 0, 0, MAKELPARAM(0, delta));
    }
    EXPECT_EQ(observer_.Take(7), (Inputs{Move(50, 40), down(5, 50), up(5, 50), Move(60, 40), Move(70, 40),
                                         down(4, 70), up(4, 70)}));
}

TEST_F(Injector, ReplaysWhatWaitsAndThenReleasesEverything) {
    for (int grant = 0; grant < 2; ++grant) {
        for (int i = 0; i < 50; ++i) {
            injector_.InputKeyboardData(SS_KEY_DOWN, 'A');
            injector_.InputKeyboardData(SS_KEY_UP, 'A');
        }
        injector_.InputKeyboardData(SS_KEY_DOWN, 'B');
        injector_.InputKeyboardData(SS_KEY_EXTENDED_DOWN, VK_LEFT);
        Mouse(SS_MOUSE_MIDDLE_DOWN);
        Mouse(SS_MOUSE_LEFT_DOUBLE_CLICK);
        injector_.Uninit();

        EXPECT_EQ(observer_.Take(110).size(), 110u);
        EXPECT_FALSE(observer_.AnyKeyDown());
        EXPECT_FALSE(observer_.AnyButtonDown());
    }
}

TEST_F(Injector, ReleasesOnlyTheModifiersOnRequest) {
    for (const BYTE key : {VK_SHIFT, BYTE{'A'}, VK_MENU, SS_VK_RELEASE_ALL}) {
        injector_.InputKeyboardData(SS_KEY_DOWN, key);
    }
    EXPECT_EQ(observer_.Take(5), (Inputs{KeyDown(XK_Shift_L), KeyDown(XK_a), KeyDown(XK_Alt_L),
                                         KeyUp(XK_Alt_L), KeyUp(XK_Shift_L)}));
}

TEST_F(Injector, OutlivesTheDisplay) {
    injector_.InputKeyboardData(SS_KEY_DOWN, 'A');
    xvfb_.Kill();
    Mouse(SS_MOUSE_MOVE, 10, 10);  // the screen's size is now 0
    injector_.Uninit();
}

struct KeyRecorder : CSsPlayerCallback {
    void OnControlCursorPlay(const SsControlMouseEvent&) override {}
    void OnControlKeyPlay(const SsControlKeyEvent& event) override { events.push_back(event); }

    std::vector<SsControlKeyEvent> events;
};

// One process has one display at a time, so the viewer's half runs first.
std::vector<SsControlKeyEvent> TypeAtAViewerLosingEveryThirdMessage(const std::string& text) {
    const Xvfb xvfb;
    TurnOffKeyRepeat(XClient().display());
    KeyRecorder recorder;
    CSsControlKeyPlayer player;
    player.Start(&recorder);
    CSsControllerWin controller;
    controller.Init();
    controller.SetRedundancy();

    TestWindow view;
    int count = 0;
    view.on_message = [&](const MSG& m) {
        CSsSessionSignal* pdu = nullptr;
        SsKeyStateInfo state;
        controller.HandleRcUserInputMsg(m.message, m.wParam, m.lParam, &pdu, &state);
        if (auto* key = dynamic_cast<CSsCoreKeyEventPDUSignal*>(pdu)) state.aReleases.push_back(*key);
        for (const auto& message : state.aReleases) {
            if (++count % 3 != 0) player.FeedMessage(message);
        }
    };
    xvfb.Run({"xdotool", "mousemove", "5", "5", "type", "--delay", "0", text});
    xvfb.Run({"xdotool", "key", "F1", "click", "1"});
    EXPECT_TRUE(view.WaitFor(WM_LBUTTONUP));
    return recorder.events;
}

TEST(RemoteTyping, TextArrivesOnceAndInOrder) {
    const std::string text = "Hello, World! It's 9:45 [a_b=C+d] ~/x\\y? \"OK\"; {1|2} `@#$%^&*()-.";
    const std::vector<SsControlKeyEvent> events = TypeAtAViewerLosingEveryThirdMessage(text);

    const Xvfb xvfb;
    InputObserver observer;
    {
        CSsSimulateWin injector;
        for (const SsControlKeyEvent& event : events) {
            injector.InputKeyboardData(event.dwAction, event.ucVirtualKey);
        }
    }
    EXPECT_EQ(observer.Text(), text);
    EXPECT_FALSE(observer.AnyKeyDown());
}

}  // namespace
