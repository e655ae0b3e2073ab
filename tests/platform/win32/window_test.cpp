/*
 * Checks window creation, listing, titles, icons, metrics and the layered overlay against private
 * X servers, some with a window manager. Foreign windows come from a plain X client and are
 * queried through the Win32 calls, while the program's own are test windows whose messages are
 * recorded. The server and the manager answer in their own time, so many checks poll or pump
 * messages until a condition holds. The tests also cover the display being absent or dying, which
 * has to turn into failed calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/win32/cursor.h"
#include "platform/win32/gdi_handle.h"
#include "platform/win32/input.h"
#include "platform/win32/last_error.h"
#include "platform/win32/layered_window.h"
#include "platform/win32/metrics.h"
#include "platform/win32/window_info.h"
#include "platform/x11/window.h"
#include "tests/support/input_observer.h"
#include "tests/support/test_window.h"
#include "tests/support/xvfb.h"

namespace {

using test::Picture;
using test::TestWindow;
using test::WaitUntil;

std::u16string TitleOf(HWND window, int capacity = 256) {
    // The filler makes the terminator check below meaningful. The capacity counts the terminator
    // and the returned length does not, so a capacity of 4 gives at most three characters.
    std::u16string title(capacity, u'?');
    ULONG_PTR length = 0;
    EXPECT_TRUE(SendMessageTimeoutW(window, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(title.data()), 0,
                                    70, &length));
    EXPECT_EQ(title[length], u'\0');
    return title.substr(0, length);
}

std::vector<HWND> VisibleWindows() {
    std::vector<HWND> windows;
    // The walk starts at the frontmost child of the desktop and goes down the stacking order, so
    // the list runs from front to back.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsWindowVisible(w)) windows.push_back(w);
    }
    return windows;
}

std::ptrdiff_t EntriesIn(const char* folder) {
    // Reading /proc/self/fd opens a descriptor that is itself counted. It appears in each count
    // alike, so two counts can still be compared.
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

void ExpectEveryCallToFail(HWND window) {
    RECT rect;
    CURSORINFO cursor;
    const WNDCLASSA window_class{.lpfnWndProc = DefWindowProcA, .lpszClassName = "Plain"};
    // The result is ignored on purpose: the helper runs twice in one process, and the second time
    // the class is already registered.
    RegisterClassA(&window_class);
    EXPECT_EQ(CreateWindowExA(0, "Plain", nullptr, 0, 0, 0, 1, 1, 0, nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(GetClientRect(window, &rect));
    EXPECT_FALSE(SetWindowPos(window, HWND_TOP, 0, 0, 10, 10, 0));
    EXPECT_FALSE(GetCursorInfo(&cursor));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetForegroundWindow(), 0u);
    // These two calls return nothing to check; they just have to come back without a display.
    keybd_event('A', 0, 0, 0);
    mouse_event(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 1, 1, 0, 0);
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
}

TEST(Windows, CallsFailBeforeADisplayComesAndAfterItHasGone) {
    // The first round runs with no display configured. The failures must not stick, because the
    // same process has to connect once the server below is up.
    unsetenv("DISPLAY");
    ExpectEveryCallToFail(0x200001);

    test::Xvfb xvfb;
    TestWindow window;
    EXPECT_TRUE(IsWindowVisible(window.handle()));

    xvfb.Kill();
    // Losing the server still brings the window its WM_DESTROY, so its owner can clean up as
    // usual.
    EXPECT_TRUE(window.WaitFor(WM_DESTROY));
    ExpectEveryCallToFail(window.handle());
}

TEST(Windows, GoWithTheirThreadAndLeaveNoDescriptorBehind) {
    const test::Xvfb xvfb;
    // This first call needs the display, so whatever connection the process keeps is already open
    // when the descriptors are counted below.
    ASSERT_NE(GetDesktopWindow(), 0u);
    const WNDCLASSA window_class{.lpfnWndProc = DefWindowProcA, .lpszClassName = "Abandoned"};
    ASSERT_TRUE(RegisterClassA(&window_class));
    const auto descriptors = EntriesIn("/proc/self/fd");

    HWND abandoned = 0;
    std::thread([&] {
        abandoned = CreateWindowExA(0, "Abandoned", nullptr, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr);
        EXPECT_TRUE(IsWindow(abandoned));
        // The class cannot be unregistered while a window of it exists. The thread then ends
        // without destroying the window, which has to go with it, and after that the same call
        // succeeds.
        EXPECT_FALSE(UnregisterClassA("Abandoned", nullptr));
    }).join();

    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(abandoned); }));
    EXPECT_TRUE(UnregisterClassA("Abandoned", nullptr));
    EXPECT_EQ(EntriesIn("/proc/self/fd"), descriptors);
}

TEST(Windows, HearOfSizeFocusAndCloseFromAWindowManager) {
    const test::Xvfb xvfb({.window_manager = true});
    TestWindow window;
    ASSERT_TRUE(window.WaitFor(WM_SETFOCUS));
    EXPECT_EQ(GetForegroundWindow(), window.handle());

    xvfb.Run({"xdotool", "windowsize", std::to_string(window.handle()), "320", "240"});
    EXPECT_TRUE(test::PumpUntil([&] {
        const std::vector<MSG> sizes = window.Received(WM_SIZE, WM_SIZE);
        // Several sizes may arrive, the first from the window's creation, so only the latest is
        // compared.
        return !sizes.empty() && sizes.back().lParam == MAKELPARAM(320, 240);
    }));

    xvfb.Run({"xdotool", "key", "alt+F4"});
    ASSERT_TRUE(window.WaitFor(WM_DESTROY));
    EXPECT_EQ(window.Received(WM_CLOSE, WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(window.handle()));
}

// The parameter says whether a window manager runs; the list has to be the same either way.
class WindowList : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(WithAndWithoutManager, WindowList, testing::Bool());

TEST_P(WindowList, GivesTheProgramsWindowsFrontToBack) {
    const test::Xvfb xvfb({.window_manager = GetParam()});
    test::XClient client;
    const HWND back = client.CreateWindow({.title = "Grüße", .window_class = "Editor"});
    const HWND hidden = client.CreateWindow({.title = "Hidden", .mapped = false});
    const HWND front = client.CreateWindow({.bounds = {50, 60, 120, 80}, .title = "Front"});
    const HWND dialog = client.CreateWindow({.title = "Dialog", .owner = static_cast<xcb_window_t>(front)});

    EXPECT_TRUE(WaitUntil([&] {
        // Later windows lie above earlier ones, so the order is the reverse of creation, and the
        // unmapped window is missing although it still counts as a window. A manager maps windows
        // in its own time, hence the polling.
        return VisibleWindows() == std::vector{dialog, front, back};
    })) << testing::PrintToString(VisibleWindows());
    EXPECT_TRUE(IsWindow(hidden));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), front);
    EXPECT_EQ(GetWindow(front, GW_OWNER), 0u);
    EXPECT_EQ(TitleOf(back), u"Grüße");
    EXPECT_EQ(TitleOf(back, 4), u"Grü");
    WCHAR name[16];
    EXPECT_EQ(std::u16string_view(name, GetClassNameW(back, name, 16)), u"Editor");
    EXPECT_TRUE(GetWindowLongA(front, GWL_STYLE) & WS_SYSMENU);
    RECT rect;
    ASSERT_TRUE(GetClientRect(front, &rect));
    EXPECT_EQ(rect, (RECT{0, 0, 120, 80}));
    DWORD process = 0;
    // The window belongs to the test's own X client, so the process is this one, but no thread is
    // reported for it.
    EXPECT_EQ(GetWindowThreadProcessId(front, &process), 0u);
    EXPECT_EQ(process, GetCurrentProcessId());

    if (GetParam()) {
        xvfb.Run({"xdotool", "windowminimize", "--sync", std::to_string(back)});
        // A minimised window is unmapped by the manager but still counts as visible, as it does on
        // Windows.
        EXPECT_TRUE(
            WaitUntil([&] { return !x11::IsViewable(client.display(), back) && IsWindowVisible(back); }));
    }
}

TEST(Windows, IconIsTheSmallestThatIsComplete) {
    const test::Xvfb xvfb;
    test::XClient client;
    const xcb_window_t window = client.CreateWindow({});
    // It starts at 1 so that the 0 for a window without an icon is seen to have been written.
    ULONG_PTR icon = 1;
    ASSERT_TRUE(SendMessageTimeoutW(window, WM_GETICON, ICON_SMALL, 0, 0, 1000, &icon));
    EXPECT_EQ(icon, 0u);

    // Each icon is a width, a height and then its pixels: a whole one of 2 by 2, a whole one of 2
    // by 1, and one that claims 0x10000 by 0x10000 but has a single pixel. That last product is 2
    // to the power 32, which wraps to 0 in 32 bits and could pass for the smallest. The 2 by 1
    // icon has to win.
    const std::uint32_t icons[] = {2, 2, 1, 1, 1, 1, /**/ 2, 1, 0x80102030, 0, /**/ 0x10000, 0x10000, 7};
    x11::SetWords(client.display(), window, "_NET_WM_ICON", "CARDINAL", icons);
    client.display().Sync();
    ASSERT_TRUE(SendMessageTimeoutW(window, WM_GETICON, ICON_SMALL, 0, 0, 1000, &icon));
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(icon), &info));
    // The caller owns both bitmaps that GetIconInfo hands out, so they are wrapped at once to be
    // released.
    const win32::UniqueBitmap color(info.hbmColor);
    const win32::UniqueBitmap mask(info.hbmMask);
    std::vector<std::uint32_t> pixels(2);
    EXPECT_EQ(GetBitmapBits(color.get(), 8, pixels.data()), 8);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x80102030, 0}));
}

TEST(Metrics, FollowTheMonitorsAndTheDpiSetting) {
    const test::Xvfb xvfb({.width = 1000, .height = 600});
    TestWindow window({.bounds = {250, 0, 310, 50}});
    EXPECT_EQ(GetDpiForSystem(), 96u);

    xvfb.SetMonitors({{300, 0, 700, 600}, {0, 0, 300, 400}});
    ASSERT_TRUE(window.WaitFor(WM_DISPLAYCHANGE));
    // The primary monitor is 700 wide, while the virtual screen spans both: 300 + 700 = 1000.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 700);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1000);
    MONITORINFO info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window.handle(), MONITOR_DEFAULTTONULL), &info));
    EXPECT_EQ(info.rcMonitor, (RECT{0, 0, 300, 400}));

    const test::XClient client;
    // The setting is one entry among others, with a tab before its value, and it has to take
    // effect without a restart.
    x11::SetText(client.display(), client.root(), "RESOURCE_MANAGER", "STRING",
                 "Xft.rgba:\trgb\nXft.dpi:\t144\n");
    client.display().Sync();
    EXPECT_EQ(GetDpiForSystem(), 144u);
}

TEST(LayeredWindow, ShowsOnlyItsMarksStaysOnTopAndLetsClicksThrough) {
    constexpr test::Colour kKey = 0xFBFFF2;
    const test::Xvfb xvfb({.width = 200, .height = 100});
    test::InputObserver beneath;
    const auto screen = [&] { return beneath.client().Read(beneath.client().root()); };
    const Picture black = Picture::Solid(200, 100, 0);
    TestWindow window({.bounds = {0, 0, 1, 1},
                       .style = WS_POPUP,
                       .ex_style = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST});
    // The key is the same colour as kKey, but RGB() puts red in the lowest byte, so the two
    // constants are not interchangeable.
    ASSERT_TRUE(SetLayeredWindowAttributes(window.handle(), RGB(0xFB, 0xFF, 0xF2), 0, LWA_COLORKEY));
    ASSERT_TRUE(SetWindowPos(window.handle(), HWND_TOPMOST, 20, 10, 100, 50, SWP_SHOWWINDOW));
    EXPECT_TRUE(window.WaitFor(WM_NCPAINT));

    // One pixel differs from the key by a single step of blue and must still be shown, which rules
    // out a tolerant match.
    const Picture mark = Picture::Pattern(30, 20).Paste(Picture::Solid(1, 1, kKey - 1), 0, 0);
    // The key pixels have their top byte set and must still count as the key, so that byte is
    // ignored. The 30 by 20 mark fills the bottom right corner, and with the window at (20, 10) it
    // appears at (90, 40) on the screen.
    const Picture marks = Picture::Solid(100, 50, 0xFF000000 | kKey).Paste(mark, 70, 30);
    std::thread([&] {
        // Painting comes from a thread that did not create the window. A row takes 100 pixels of 4
        // bytes, hence 400.
        EXPECT_TRUE(win32::PaintWindow(window.handle(), marks.pixels.data(), 100, 50, 400));
    }).join();
    EXPECT_EQ(Difference(screen(), Picture(black).Paste(mark, 90, 40)), "");

    // The click lands on the mark itself, so even visible pixels must let it through to the window
    // beneath.
    xvfb.Run({"xdotool", "mousemove", "95", "45", "click", "1"});
    EXPECT_EQ(beneath.Take(3),
              (test::Inputs{test::Move(95, 45), test::ButtonDown(1, 95, 45), test::ButtonUp(1, 95, 45)}));

    beneath.client().CreateWindow({.colour = 0x0000FF});
    const Picture blue = Picture::Solid(200, 100, 0x0000FF);
    // The new window opens above the overlay, which has to rise again; messages are pumped
    // meanwhile so that it can react.
    EXPECT_TRUE(test::PumpUntil([&] { return screen() == Picture(blue).Paste(mark, 90, 40); }));

    // Old marks do not come back with the window.
    ASSERT_TRUE(SetWindowPos(window.handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW));
    RECT client{1, 1, 1, 1};
    EXPECT_TRUE(GetClientRect(window.handle(), &client));
    EXPECT_EQ(client, RECT{});
    ASSERT_TRUE(SetWindowPos(window.handle(), HWND_TOPMOST, 20, 10, 100, 50, SWP_SHOWWINDOW));
    // The window is back at its old place and size but has not been painted again, so just the
    // blue beneath may be seen.
    EXPECT_EQ(Difference(screen(), blue), "");
}

}  // namespace
