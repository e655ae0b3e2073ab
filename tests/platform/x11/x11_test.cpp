#include <gmock/gmock.h>
#include <unistd.h>

#include "platform/x11/image.h"
#include "platform/x11/monitors.h"
#include "platform/x11/window.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace {

using test::Picture;
using testing::ElementsAre;
using x11::Rect;

std::vector<Rect> MonitorBounds(const x11::Connection& display) {
    std::vector<Rect> bounds;
    for (const x11::Monitor& monitor : x11::Monitors(display)) {
        bounds.push_back(monitor.bounds);
    }
    return bounds;
}

TEST(X11Image, CarriesPixelsBothWaysWithAndWithoutSharedMemory) {
    // Larger than one request can be.
    const Picture pattern = Picture::Pattern(2561, 1701);
    for (const bool shared : {true, false}) {
        test::XvfbOptions options{.width = pattern.width, .height = pattern.height};
        if (!shared) options.without_extensions = {"MIT-SHM"};
        const test::Xvfb xvfb(options);
        test::XClient client;
        client.Paint(client.root(), pattern);

        x11::Image image(client.display());
        ASSERT_TRUE(image.Resize(301, 200));
        EXPECT_EQ(image.shared(), shared);
        ASSERT_TRUE(image.GetRows(client.root(), 7, 1500, 150, 50));
        EXPECT_EQ(Difference(Picture::FromBgrx(image.row(150), 301, 50), pattern.Crop({7, 1650, 301, 50})),
                  "");
        EXPECT_FALSE(image.GetRows(client.root(), 0, 0, 151, 50));
        EXPECT_FALSE(image.Get(client.root(), 2500, 0));
    }
}

TEST(X11Monitors, FollowTheResolutionAndTheLayout) {
    const test::Xvfb xvfb({.width = 800, .height = 600});
    const test::XClient client;
    xvfb.SetResolution(640, 400);
    EXPECT_THAT(MonitorBounds(client.display()), ElementsAre(Rect{0, 0, 640, 400}));
    xvfb.SetResolution(800, 600);
    xvfb.SetMonitors({{300, 0, 500, 600}, {0, 100, 300, 200}});
    EXPECT_THAT(MonitorBounds(client.display()), ElementsAre(Rect{300, 0, 500, 600}, Rect{0, 100, 300, 200}));
}

TEST(X11Monitors, AreTheWholeScreenWithoutRandr) {
    const test::Xvfb xvfb({.without_extensions = {"RANDR"}});
    EXPECT_THAT(MonitorBounds(test::XClient().display()), ElementsAre(Rect{0, 0, 640, 480}));
}

TEST(X11Window, IsFoundInsideItsFrame) {
    const test::Xvfb xvfb({.window_manager = true});
    test::XClient client;
    const xcb_window_t window = client.CreateWindow({.bounds = {50, 60, 200, 100}, .title = "Title"});
    const xcb_window_t frame = x11::TopLevelOf(client.display(), window);
    EXPECT_NE(frame, window);
    EXPECT_EQ(x11::ClientOf(client.display(), frame), window);
    EXPECT_EQ(x11::BoundsOf(client.display(), window), (Rect{50, 60, 200, 100}));
    EXPECT_EQ(x11::GetText(client.display(), window, "WM_NAME"), "Title");
    EXPECT_THAT(x11::GetWords(client.display(), window, "WM_NAME"), ElementsAre());
}

TEST(X11Connection, OutlivesItsDisplay) {
    test::Xvfb xvfb;
    const auto display = x11::Connection::Open();
    x11::Image image(*display);
    ASSERT_TRUE(image.Resize(10, 10));
    xvfb.Kill();

    // What XCB does when the server dies between its poll and its write.
    {
        const auto guarded = display->get();
        EXPECT_EQ(write(xcb_get_file_descriptor(guarded), "x", 1), -1);
    }
    EXPECT_FALSE(image.Get(display->root(), 0, 0));
    EXPECT_FALSE(display->ok());
    EXPECT_TRUE(x11::Monitors(*display).empty());
    EXPECT_EQ(x11::Connection::Open(), nullptr);
}

}  // namespace
