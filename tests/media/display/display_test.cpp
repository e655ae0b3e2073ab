/*
 * Checks that changes of screen size, DPI and session reach a listener as events, and that a
 * destroyed watcher raises none. The watcher receives them through a window of its own, which the
 * tests find as the desktop's first child, so those tests each run their own X server. Events
 * arrive only while messages are pumped.
 */
#include <gtest/gtest.h>

#include <array>

#include "media/display/display_win.h"
#include "platform/win32/window_info.h"
#include "tests/support/test_window.h"
#include "tests/support/trace_text.h"
#include "tests/support/xvfb.h"

namespace {

using Events = std::vector<std::array<std::uint32_t, 3>>;

struct Listener : CSsDisplayChange {
    std::uint32_t HandleDisplayChange(std::uint32_t id, std::uint32_t first, std::uint32_t second) override {
        events.push_back({id, first, second});
        return 0;
    }

    Events events;
};

HWND OnlyWindow() {
    return GetWindow(GetDesktopWindow(), GW_CHILD);
}

TEST(DisplayWatcher, RaisesOneEventForEachChange) {
    const test::Xvfb xvfb({.width = 800, .height = 600});
    Listener listener;
    CSsDisplayWin watcher(&listener);
    watcher.StartListenEvent();
    EXPECT_FALSE(IsWindowVisible(OnlyWindow()));

    xvfb.SetResolution(640, 480);
    ASSERT_TRUE(test::PumpUntil([&] { return !listener.events.empty(); }));
    // An unrelated message, which must raise no event.
    PostMessageA(OnlyWindow(), WM_APP, 1, 1);
    PostMessageA(OnlyWindow(), WM_DPICHANGED, 144 << 16 | 144, 0);
    PostMessageA(OnlyWindow(), WM_WTSSESSION_CHANGE, 7, 2);
    ASSERT_TRUE(test::PumpUntil([&] { return listener.events.size() >= 3; }));
    // 480 << 16 | 640 = 31457920: height in the upper half, width in the lower. The 32 is the
    // colour depth.
    EXPECT_EQ(listener.events, (Events{{3, 32, 480 << 16 | 640}, {2, 144 << 16 | 144, 0}, {1, 7, 2}}));
}

TEST(DisplayWatcher, StopsWhenDestroyedEvenOnAnotherThread) {
    const test::Xvfb xvfb;
    Listener listener;
    auto watcher = std::make_unique<CSsDisplayWin>(&listener);
    watcher->StartListenEvent();
    watcher->StopListenEvent();
    watcher->StartListenEvent();
    ASSERT_TRUE(PostMessageA(OnlyWindow(), WM_DISPLAYCHANGE, 32, 0));

    // The posted message has not been pumped yet, so it must not reach the listener once the
    // watcher is gone.
    std::thread([&] { watcher.reset(); }).join();
    EXPECT_TRUE(test::PumpUntil([] { return OnlyWindow() == 0; }));
    EXPECT_EQ(listener.events, Events{});
}

TEST(DisplayWatcher, SaysSoWithoutADisplay) {
    unsetenv("DISPLAY");
    const test::TraceText trace;
    CSsDisplayWin watcher(nullptr);
    watcher.StartListenEvent();
    watcher.StopListenEvent();
    EXPECT_NE(trace.Read().find("CreateWindow() failed!, err=1167"), std::string::npos);
}

}  // namespace
