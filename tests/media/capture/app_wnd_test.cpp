#include <gmock/gmock.h>

#include <latch>
#include <thread>

#include "media/capture/app_wnd_win.h"
#include "platform/util/unicode.h"
#include "platform/x11/window.h"
#include "tests/media/capture/screen_share.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace test {
namespace {

using testing::ElementsAre;

constexpr Colour kColour = 0xFF00FF;
constexpr int kArea = 200 * 100;

// The parameter says whether a window manager runs.
class AppWnd : public testing::TestWithParam<bool> {
protected:
    // The titles, with a star before each shared one.
    std::vector<std::string> List() {
        std::vector<SsAppWndInfo> entries(10);
        auto count = static_cast<std::uint32_t>(entries.size());
        EXPECT_EQ(windows.GetAppList(entries.data(), &count), VC_OK);
        entries.resize(count);
        std::vector<std::string> titles;
        for (const SsAppWndInfo& entry : entries) {
            EXPECT_NE(entry.hIcon, nullptr);
            titles.push_back(std::string(entry.bChecked ? "*" : "").append(mc_to_utf8(entry.szWindowText)));
            std::free(entry.szWindowText);
        }
        return titles;
    }

    xcb_window_t CreateColoured() {
        return client.CreateWindow({.bounds = {50, 50, 200, 100}, .colour = kColour, .title = "Coloured"});
    }

    const Xvfb xvfb{{.window_manager = GetParam()}};
    XClient client;
    CSsAppWndWin windows;
};

TEST_P(AppWnd, ListsApplicationWindowsFrontToBack) {
    const xcb_window_t back = client.CreateWindow({.title = "Back"});
    client.CreateWindow({.title = "Dialog", .owner = back});
    client.CreateWindow({.title = "Hidden", .mapped = false});
    client.CreateWindow({.title = "Shell", .window_class = "consolewindowclass"});
    client.CreateWindow({.title = "program manager"});
    client.CreateWindow({.window_class = "Untitled"});
    client.CreateWindow({.title = "Fr\u00F6nt " + std::string(300, 'x')});
    const std::string front = "Fr\u00F6nt " + std::string(248, 'x');
    ScreenShare share(0, SS_SHARE_TYPE_APP);
    share.Take();  // the capture's own window is not listed either
    EXPECT_THAT(List(), ElementsAre(front, "Back"));

    windows.SetCaptureID(share.capture.GetCaptureID());
    windows.HandleSharingAppWnd(back, SS_APP_ADD);
    x11::SetText(client.display(), back, "_NET_WM_NAME", "UTF8_STRING", "Renamed");
    client.display().Sync();
    EXPECT_THAT(List(), ElementsAre(front, "*Renamed"));

    SsAppWndInfo only;
    std::uint32_t count = 1;
    EXPECT_EQ(windows.GetAppList(&only, &count), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(only.szWindowText, nullptr);
}

TEST_P(AppWnd, AWindowChosenBeforeTheShareIsSharedInEachCaptureUntilTheListsAreEmptied) {
    EXPECT_EQ(windows.HandleSharingAppWnd(CreateColoured(), SS_APP_ADD), VC_OK);
    for (const int expected : {kArea, kArea, 0}) {
        if (expected == 0) windows.InitList();
        ScreenShare share(0, SS_SHARE_TYPE_APP);
        windows.SetCaptureID(share.capture.GetCaptureID());
        windows.RefreshSetShareWnd();
        EXPECT_EQ(share.Take().Count(kColour), expected);
    }
}

TEST_P(AppWnd, AWindowRemovedWhileHiddenStaysPrivate) {
    const xcb_window_t window = CreateColoured();
    ScreenShare share(0, SS_SHARE_TYPE_APP);
    windows.SetCaptureID(share.capture.GetCaptureID());
    EXPECT_EQ(windows.HandleSharingAppWnd(window, SS_APP_REMOVE), VC_OK);
    EXPECT_EQ(windows.HandleSharingAppWnd(window, SS_APP_ADD), VC_OK);
    EXPECT_EQ(share.Take().Count(kColour), kArea);

    client.Unmap(window);
    windows.HandleSharingAppWnd(window, SS_APP_REMOVE);
    client.Map(window);
    windows.RefreshSetShareWnd();
    EXPECT_EQ(share.Take().Count(kColour), 0);
}

TEST_P(AppWnd, AnotherProgramsWindowWithAClosedOnesHandleIsNotShared) {
    const xcb_window_t window = CreateColoured();
    windows.HandleSharingAppWnd(window, SS_APP_ADD);
    const std::uint32_t other_process = 1;
    x11::SetWords(client.display(), window, "_NET_WM_PID", "CARDINAL", {&other_process, 1});
    client.display().Sync();

    ScreenShare share(0, SS_SHARE_TYPE_APP);
    windows.SetCaptureID(share.capture.GetCaptureID());
    windows.RefreshSetShareWnd();
    EXPECT_EQ(share.Take().Count(kColour), 0);
}

TEST_P(AppWnd, AWindowExcludedBeforeADesktopShareIsLeftOutUntilItIsLetBack) {
    const xcb_window_t window = CreateColoured();
    for (const auto& [add, remove] :
         {std::pair{SS_IGNORED_ADD, SS_IGNORED_REMOVE}, {SS_TRANSPARENT_ADD, SS_TRANSPARENT_REMOVE}}) {
        EXPECT_EQ(windows.HandleTransparentWindow(window, add), VC_OK);
        ScreenShare share;
        windows.SetCaptureID(share.capture.GetCaptureID());
        windows.RefreshSetTransWnd();
        EXPECT_EQ(share.Take().Count(kColour), 0);
        EXPECT_EQ(windows.HandleTransparentWindow(window, remove), VC_OK);
        windows.RefreshSetTransWnd();
        EXPECT_EQ(share.Take().Count(kColour), kArea);
    }
}

// The host edits the lists on its thread while a share starts on the conference thread.
TEST_P(AppWnd, TheListsMayBeReadAndChangedWhileAShareStarts) {
    constexpr std::uint32_t kRounds = 6;
    const xcb_window_t window = CreateColoured();
    ScreenShare share(0, SS_SHARE_TYPE_APP);
    std::latch start(2);
    std::thread host([&] {
        start.arrive_and_wait();
        for (std::uint32_t i = 0; i < kRounds; ++i) {
            List();
            windows.HandleSharingAppWnd(window, i % 2 ? SS_APP_REMOVE : SS_APP_ADD);
            windows.HandleTransparentWindow(window, i % 2 ? SS_IGNORED_REMOVE : SS_IGNORED_ADD);
        }
    });
    start.arrive_and_wait();
    for (std::uint32_t i = 0; i < kRounds; ++i) {
        windows.SetCaptureID(share.capture.GetCaptureID());
        windows.RefreshSetShareWnd();
        windows.RefreshSetTransWnd();
    }
    host.join();
    EXPECT_EQ(share.Take().Count(kColour), 0);
    windows.HandleSharingAppWnd(window, SS_APP_ADD);
    EXPECT_THAT(List(), ElementsAre("*Coloured"));
    EXPECT_EQ(share.Take().Count(kColour), kArea);
}

TEST_P(AppWnd, RefusesBadWindowsAndActions) {
    const xcb_window_t window = CreateColoured();
    const xcb_window_t popup = client.CreateWindow({.override_redirect = true});
    const xcb_window_t unknown = client.display().NewId();
    for (const HWND bad : {xcb_window_t{0}, unknown, client.CreateWindow({.owner = window}),
                           client.CreateWindow({.mapped = false})}) {
        EXPECT_EQ(windows.HandleSharingAppWnd(bad, SS_APP_ADD), SS_ERR_INVALIDWINDOW) << bad;
    }
    EXPECT_EQ(windows.HandleSharingAppWnd(window, 2), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(windows.HandleTransparentWindow(window, 2), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(windows.HandleTransparentWindow(unknown, SS_IGNORED_ADD), SS_ERR_INVALIDWINDOW);
    EXPECT_EQ(windows.HandleTransparentWindow(popup, SS_TRANSPARENT_ADD), SS_ERR_INVALIDWINDOW);
    EXPECT_EQ(windows.HandleTransparentWindow(popup, SS_TRANSPARENT_REMOVE), VC_OK);
}

INSTANTIATE_TEST_SUITE_P(, AppWnd, testing::Bool(), [](const auto& test) {
    return test.param ? "WithWindowManager" : "WithoutWindowManager";
});

}  // namespace
}  // namespace test
