#include "interaction/annotation/anno_wnd.h"

#include <filesystem>

#include "platform/win32/window.h"
#include "platform/win32/window_info.h"
#include "tests/interaction/annotation/node.h"
#include "tests/support/wait.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace test {
namespace {

std::ptrdiff_t CountThreads() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

TEST(AnnotationWindow, GoesWithItsThreadAndCanBeMadeAgain) {
    const Xvfb xvfb;
    std::optional<CSsAnnoWnd> window(std::in_place);
    const HWND first = window->Create();
    ASSERT_NE(first, 0u);
    const std::ptrdiff_t threads = CountThreads();
    window->StopAnnoWin();
    EXPECT_EQ(window->Create(), 0u);
    EXPECT_EQ(window->GetAnnoWnd(), first);

    window->DestroyAnnoWnd();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(window->GetAnnoWnd(), 0u);
    const HWND second = window->Create();
    EXPECT_TRUE(IsWindow(second));

    const std::string class_name = "SsAnnoWnd_" + std::to_string(window->GetWndID());
    EXPECT_EQ(FindWindowA(class_name.c_str(), nullptr), second);
    window.reset();
    EXPECT_FALSE(IsWindow(second));
    EXPECT_FALSE(UnregisterClassA(class_name.c_str(), GetModuleHandleA(nullptr)));
    EXPECT_TRUE(WaitUntil([&] { return CountThreads() == threads - 1; }));
}

TEST(AnnotationWindow, IsMadeOnceThereIsADisplay) {
    CSsAnnoWnd window;
    EXPECT_EQ(window.Create(), 0u);
    const Xvfb xvfb;
    EXPECT_NE(window.Create(), 0u);
}

// The shared monitor is 480 x 320 at (100, 80), and is captured at half its size.
TEST(AnnotationWindow, ShowsOnlyTheMarksOverTheLiveScreenAndLetsThePointerThrough) {
    const Xvfb xvfb;
    XClient desktop;
    const Picture screen = Picture::Pattern(640, 480);
    const xcb_window_t application = desktop.CreateWindow({.bounds = {0, 0, 640, 480}});
    desktop.Paint(application, screen);
    const auto look = [&] { return desktop.Read(desktop.root()); };

    CSsAnnoWnd window;
    ASSERT_NE(window.Create(), 0u);
    const Picture captured = Picture::Solid(240, 160, 0x123456);
    const SsBmpData record = RecordOf(captured);
    Node sharer;
    const auto begin = [&] {
        sharer->SetShareWndInfo({100, 80, 480, 320});
        EXPECT_EQ(sharer->BeginAnno(&record, kStandardPpi, nullptr, true, window.GetAnnoWnd(),
                                    window.GetWndID(), 240, 160),
                  VC_OK);
        sharer->SetFactor(2, 2);
    };
    begin();
    EXPECT_TRUE(WaitUntil([&] { return window.GetFlushState(); }));
    EXPECT_EQ(Difference(look(), screen), "");

    Node viewer;
    viewer.Begin(record, /*sharer=*/false);
    viewer.Line({20, 30}, {200, 130});
    const SsAnnoText text{{20, 120}, RGB(255, 0, 0), 24, "", "Live"};
    std::uint32_t id = 0;
    viewer->AnnotTextCreate(&text, &id);
    viewer.FlushTo(sharer);
    sharer.Line({300, 20}, {460, 20});

    const Picture marked = look();
    EXPECT_EQ(marked.at(100 + 2 * 110, 80 + 2 * 80), kRed);
    EXPECT_EQ(marked.Crop({100 + 400, 80, 1, 40}).Count(kRed), 8);
    EXPECT_GT(marked.Crop({140, 320, 120, 60}).Count(kRed), 300);
    int fringe = 0;
    for (std::size_t i = 0; i < marked.pixels.size(); ++i) {
        fringe += marked.pixels[i] != kRed && marked.pixels[i] != screen.pixels[i];
    }
    EXPECT_EQ(fringe, 0);
    EXPECT_EQ(sharer.updates, 0);
    EXPECT_THAT(xvfb.Run({"xdotool", "mousemove", "500", "100", "getmouselocation"}),
                testing::HasSubstr("x:500 y:100 screen:0 window:" + std::to_string(application)));

    sharer->HideAnnoWnd();
    EXPECT_TRUE(WaitUntil([&] { return look() == screen; }));
    sharer->FullScreenAnnoWnd();
    EXPECT_EQ(Difference(look(), marked), "");

    sharer->EndAnno(true);
    sharer->FullScreenAnnoWnd();
    EXPECT_TRUE(WaitUntil([&] { return look() == screen; }));
    begin();
    EXPECT_EQ(Difference(look(), screen), "");
    sharer.Line({300, 20}, {460, 20});
    EXPECT_EQ(look().at(500, 100), kRed);
}

}  // namespace
}  // namespace test
