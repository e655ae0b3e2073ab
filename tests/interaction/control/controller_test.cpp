#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "interaction/control/controller_win.h"
#include "platform/win32/input.h"
#include "platform/x11/window.h"
#include "tests/support/input_observer.h"
#include "tests/support/test_window.h"
#include "tests/support/trace_text.h"
#include "tests/support/xvfb.h"

namespace {

using Keys = std::vector<SsKeyEvent>;

constexpr LPARAM kExtended = MAKELPARAM(0, KF_EXTENDED);

class Controller : public testing::Test {
protected:
    Controller() {
        unsetenv("DISPLAY");  // so no key is really down, unless the test starts a display
        controller_.Init();
        controller_.SetDestNode(9);
    }

    SsErrorCode Handle(UINT message, WPARAM wparam, LPARAM lparam = 0) {
        pdu_ = nullptr;
        state_ = {};
        return controller_.HandleRcUserInputMsg(message, wparam, lparam, &pdu_, &state_);
    }

    std::span<const SsMouseEvent> Mouse(UINT message, int x, int y, WPARAM wparam = 0) {
        EXPECT_EQ(Handle(message, wparam, MAKELPARAM(x, y)), VC_OK);
        const auto* pdu = dynamic_cast<CSsCoreMouseEventPDUSignal*>(pdu_);
        if (!pdu) throw std::runtime_error("no mouse message");
        return pdu->GetEntries();
    }

    // The newest event of each key message that is to be sent, in the order of sending.
    Keys SentKeys() const {
        Keys keys;
        for (const auto& release : state_.aReleases) {
            keys.push_back(release.GetEntries().front());
        }
        if (auto* pdu = dynamic_cast<CSsCoreKeyEventPDUSignal*>(pdu_))
            keys.push_back(pdu->GetEntries().front());
        return keys;
    }

    CSsControllerWin controller_;
    CSsSessionSignal* pdu_ = nullptr;
    SsKeyStateInfo state_;
};

TEST_F(Controller, GivesEachMouseMessageItsFlag) {
    const std::pair<UINT, std::uint32_t> cases[] = {{512, 1},  {513, 2},    {514, 4},       {515, 0x10000},
                                                    {516, 8},  {517, 16},   {518, 0x20000}, {519, 32},
                                                    {520, 64}, {522, 0x800}};
    std::uint8_t sequence = 0;
    for (const auto& [message, flag] : cases) {
        EXPECT_EQ(Mouse(message, 3, 4, 0xFF880004).front(),
                  (SsMouseEvent{flag, 3, 4, 0xFF880004, sequence++}));
    }
    EXPECT_EQ(pdu_->dwDestNodeId, 9u);
    EXPECT_FALSE(pdu_->bReliable);

    EXPECT_EQ(Handle(WM_MBUTTONDBLCLK, 0), VC_OK);
    EXPECT_EQ(pdu_, nullptr);
    EXPECT_EQ(Handle(WM_MOUSEMOVE, 0, MAKELPARAM(3, 4)), SS_ERR_NOCHANGE);
    EXPECT_EQ(pdu_, nullptr);
}

TEST_F(Controller, TakesPointsFromTheViewToThePicture) {
    const struct {
        double scale;
        POINT view, picture;
    } cases[] = {{1.0005, {3000, 50}, {3000, 50}},
                 {2.0, {101, 50}, {50, 25}},
                 {0.5, {-1, -300}, {0, 0}},
                 {0.0, {10, 20}, {20, 40}},  // refused, so the last one holds
                 {0.001, {100, 0}, {65535, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(controller_.SetScale(c.scale), c.scale > 0 ? VC_OK : SS_ERR_INVALIDPARAM);
        const SsMouseEvent event = Mouse(WM_LBUTTONDOWN, c.view.x, c.view.y).front();
        EXPECT_EQ((POINT{event.wX, event.wY}), c.picture) << c.scale;
    }
}

TEST_F(Controller, RepeatsTheLatestEventsOnlyWhileRedundant) {
    Handle(WM_KEYDOWN, 'A');
    EXPECT_TRUE(pdu_->bReliable);
    controller_.SetRedundancy();
    for (int i = 1; i <= 256; ++i) {
        Mouse(WM_MOUSEMOVE, i, 0);
        Handle(WM_KEYDOWN, 'A');
    }
    EXPECT_FALSE(pdu_->bReliable);
    const auto keys = static_cast<CSsCoreKeyEventPDUSignal*>(pdu_)->GetEntries();
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys.front().ucSequence, 0);
    EXPECT_EQ(keys.back().ucSequence, 251);
    const auto moves = Mouse(WM_MOUSEMOVE, 257, 0);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves.back(), (SsMouseEvent{SS_MOUSE_MOVE, 255, 0, 0, 254}));

    controller_.ResetHistories();
    EXPECT_FALSE(controller_.IsRedundant());
    controller_.SetRedundancy();
    EXPECT_EQ(Mouse(WM_MOUSEMOVE, 257, 0).size(), 1u);
}

TEST_F(Controller, ReleasesAModifierThatWasLetGoUnseenBeforeTheNextKey) {
    Handle(WM_KEYDOWN, VK_CONTROL, kExtended);
    EXPECT_EQ(Handle(WM_KEYDOWN, VK_APPS), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(SentKeys(), Keys{});
    Handle(WM_SYSKEYUP, 'A');
    EXPECT_EQ(SentKeys(), (Keys{{VK_CONTROL, SS_KEY_EXTENDED_UP, 1}, {'A', SS_KEY_UP, 2}}));
    Handle(WM_KEYDOWN, 'B');
    EXPECT_EQ(SentKeys(), (Keys{{'B', SS_KEY_DOWN, 3}}));
}

TEST_F(Controller, KeepsModifiersWhileEitherSideIsDownAndReleasesTheSideThatWasPressed) {
    const test::Xvfb xvfb;
    const test::TraceText trace;
    xvfb.Run({"xdotool", "keydown", /*right Ctrl*/ "105", /*left Shift*/ "50", /*left Windows*/ "133"});
    Handle(WM_KEYDOWN, VK_CONTROL, kExtended);
    Handle(WM_KEYDOWN, VK_SHIFT);
    Handle(WM_KEYDOWN, VK_LWIN, kExtended);
    Handle(WM_KEYDOWN, 'Q');
    EXPECT_EQ(SentKeys(), (Keys{{'Q', SS_KEY_DOWN, 3}}));
    EXPECT_EQ(trace.Read(), "");  // what is typed is a secret

    CSsCoreKeyEventPDUSignal pdu;
    EXPECT_FALSE(controller_.ReleaseKey(VK_CONTROL, false, pdu));
    EXPECT_TRUE(controller_.ReleaseKey(VK_CONTROL, true, pdu));
    EXPECT_EQ(pdu.GetEntries().front(), (SsKeyEvent{VK_CONTROL, SS_KEY_EXTENDED_UP, 4}));
    EXPECT_TRUE(controller_.ReleaseKey(VK_LWIN, false, pdu));
    EXPECT_FALSE(controller_.ReleaseKey(VK_LWIN, false, pdu));
    EXPECT_FALSE(controller_.ReleaseKey('Q', false, pdu));

    Handle(WM_KEYDOWN, VK_RWIN, kExtended);
    EXPECT_TRUE(controller_.ForgetKeyDown(VK_RWIN, true));
    EXPECT_FALSE(controller_.ReleaseKey(VK_RWIN, true, pdu));
    Handle(WM_KEYDOWN, 'Q');
    EXPECT_EQ(SentKeys(), (Keys{{'Q', SS_KEY_DOWN, 7}}));  // nothing built for the forgotten key
}

TEST_F(Controller, NumbersEachEventOnceWhileTheRenderThreadUsesItToo) {
    constexpr int kEach = 300;
    controller_.SetRedundancy();
    std::array<int, 256> numbered{};
    std::thread render([&] {
        CSsCoreKeyEventPDUSignal pdu;
        for (int i = 0; i < kEach; ++i) {
            controller_.SetScale(i % 2 ? 2.0 : 1.0);
            const std::lock_guard lock(controller_);
            controller_.BuildKeyPdu(pdu, SS_KEY_UP, VK_SHIFT);
            ++numbered[pdu.GetEntries().front().ucSequence];
        }
    });
    for (int i = 0; i < kEach; ++i) {
        const std::lock_guard lock(controller_);
        Mouse(WM_MOUSEMOVE, i, 0);
        Handle(WM_KEYDOWN, 'A');
        const auto keys = static_cast<CSsCoreKeyEventPDUSignal*>(pdu_)->GetEntries();
        for (std::size_t k = 1; k < keys.size(); ++k) {
            ASSERT_EQ(std::uint8_t(keys[k - 1].ucSequence - keys[k].ucSequence), 1);
        }
        ++numbered[keys.front().ucSequence];
    }
    render.join();

    std::array<int, 256> expected{};
    for (int number = 0; number < 2 * kEach; ++number) {
        ++expected[number % 256];
    }
    EXPECT_EQ(numbered, expected);
}

TEST_F(Controller, KnowsWhenAnotherProgramHasTheKeyboard) {
    const test::Xvfb xvfb;
    const test::TestWindow view;
    test::XClient client;
    const xcb_window_t other = client.CreateWindow({.bounds = {300, 0, 100, 100}});
    const std::uint32_t other_process[] = {1};
    x11::SetWords(client.display(), other, "_NET_WM_PID", "CARDINAL", other_process);
    client.display().Sync();
    ASSERT_EQ(controller_.SetControlWnd(view.handle()), VC_OK);

    xvfb.Run({"xdotool", "mousemove", "5", "5"});  // without a focus window, the keys follow the pointer
    EXPECT_TRUE(controller_.IsControlWndForeground());
    xvfb.Run({"xdotool", "windowfocus", "--sync", std::to_string(other)});
    EXPECT_FALSE(controller_.IsControlWndForeground());
    controller_.ClearControlWnd();
    EXPECT_TRUE(controller_.IsControlWndForeground());
}

}  // namespace
