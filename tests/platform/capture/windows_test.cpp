#include <gmock/gmock.h>
#include <xcb/shape.h>

#include <atomic>
#include <thread>

#include "platform/x11/window.h"
#include "tests/platform/capture/running_capture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace test {
namespace {

constexpr Colour kTelltale = 0xFF00FF;
constexpr Colour kShadow = 0x010203;
constexpr Colour kClip = 0x0A0B0C;
constexpr x11::Rect kScreen{0, 0, 640, 480};
constexpr x11::Rect kPlace{100, 80, 240, 160};

// The parameter says whether a window manager runs. The clock stands still, so that no fault in following the
// windows is hidden by the full picture that is fetched each second.
class WindowTest : public testing::TestWithParam<bool> {
protected:
    xcb_window_t CreatePainted(const x11::Rect& bounds, const Picture& picture) {
        const xcb_window_t window = client.CreateWindow({.bounds = bounds});
        client.Paint(window, picture);
        return window;
    }

    xcb_window_t CreateTelltale(const x11::Rect& bounds) {
        return client.CreateWindow({.bounds = bounds, .colour = kTelltale});
    }

    void SetShape(xcb_window_t window, const std::vector<xcb_rectangle_t>& parts) {
        ASSERT_TRUE(client.display().Check(xcb_shape_rectangles_checked(
            client.display().get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
            window, 0, 0, parts.size(), parts.data())));
    }

    // A window manager may still be at work, so the right picture may take a while. A leak never may.
    testing::AssertionResult Shows(const RunningCapture& capture, const Picture& expected) {
        Picture picture;
        const auto settled = [&] {
            picture = capture.Take();
            return picture == expected || picture.Count(kTelltale) > 0;
        };
        if (WaitUntil(settled) && picture == expected) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << Difference(picture, expected) << "; " << picture.Count(kTelltale) << " leaked";
    }

    const FakeClock clock{0};
    Xvfb xvfb{{.window_manager = GetParam()}};
    XClient client;
    const Picture content = Picture::Pattern(kPlace.width, kPlace.height);
};

class ApplicationCapture : public WindowTest {
protected:
    ApplicationCapture() {
        client.Paint(client.root(), Picture::Solid(8, 8, kTelltale));
        CapMgr_SetAppShareBgColor(capture.id, CAPMGR_REGION_SHADOW, 0, 0x030201);
        CapMgr_SetAppShareBgColor(capture.id, CAPMGR_REGION_CLIP, 0, 0x0C0B0A);
    }

    void Share(xcb_window_t window, bool shared = true) {
        CapMgr_SetSharedAppWnd(capture.id, window, shared);
    }
    static Picture Empty() { return Picture::Solid(kScreen.width, kScreen.height, kClip); }
    static Picture Unpainted(const x11::Rect& place) {
        return Empty().Paste(Picture::Solid(place.width, place.height, kShadow), place.x, place.y);
    }

    const RunningCapture capture{{.share_type = CAPMGR_SHARE_APP}};
};

TEST_P(ApplicationCapture, ShowsACoveredWindowWhereverItGoes) {
    const xcb_window_t window = CreatePainted(kPlace, content);
    CreateTelltale({60, 50, 400, 300});
    EXPECT_TRUE(Shows(capture, Empty()));
    Share(window);
    EXPECT_TRUE(Shows(capture, Empty().Paste(content, 100, 80)));

    client.Fill(window, {5, 6, 7, 8}, 0x00FF00);
    EXPECT_TRUE(
        Shows(capture, Empty().Paste(content, 100, 80).Paste(Picture::Solid(7, 8, 0x00FF00), 105, 86)));
    client.Paint(window, content);

    for (const x11::Rect& place : {x11::Rect{500, 400, 240, 160}, {-50, 40, 240, 160}, {120, 90, 100, 70}}) {
        client.MoveResize(window, place);
        const Picture visible = content.Crop({0, 0, place.width, place.height});
        EXPECT_TRUE(Shows(capture, Empty().Paste(visible, place.x, place.y))) << place.x;
    }
    EXPECT_EQ(CapMgr_CaptureScreenBuffer(capture.id).pScreenData, nullptr);
}

TEST_P(ApplicationCapture, FollowsWindowsThatAreStackedHiddenRemovedAndClosed) {
    const Picture other = Picture::Pattern(200, 200, 1);
    const xcb_window_t lower = CreatePainted(kPlace, content);
    const xcb_window_t upper = CreatePainted({200, 150, 200, 200}, other);
    Share(upper);
    Share(lower);
    EXPECT_TRUE(Shows(capture, Empty().Paste(content, 100, 80).Paste(other, 200, 150)));

    xvfb.Run({"xdotool", "windowraise", std::to_string(lower)});
    EXPECT_TRUE(Shows(capture, Empty().Paste(other, 200, 150).Paste(content, 100, 80)));
    xvfb.Run({"xdotool", GetParam() ? "windowminimize" : "windowunmap", std::to_string(lower)});
    EXPECT_TRUE(Shows(capture, Empty().Paste(other, 200, 150)));
    client.Map(lower);
    Share(upper, false);
    EXPECT_TRUE(Shows(capture, Empty().Paste(content, 100, 80)));

    // Hidden and shown again between two pictures, it has a new pixmap.
    client.Unmap(lower);
    client.MoveResize(lower, kPlace);
    client.Map(lower);
    client.Paint(lower, other.Crop({0, 0, 1, 1}));
    EXPECT_TRUE(Shows(capture, Empty().Paste(Picture::Solid(240, 160, other.at(0, 0)), 100, 80)));

    // The next window to bear a closed one's id is a stranger.
    EXPECT_TRUE(CapMgr_IsSharedWnd(capture.id, lower));
    client.Destroy(lower);
    xcb_create_window(client.display().get(), XCB_COPY_FROM_PARENT, lower, client.root(), 10, 30, 99, 99, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &kTelltale);
    client.Map(lower);
    EXPECT_TRUE(Shows(capture, Empty()));
    EXPECT_FALSE(CapMgr_IsSharedWnd(capture.id, lower));
}

TEST_P(ApplicationCapture, NeverShowsWhatLayUnderAnUnpaintedWindow) {
    const xcb_window_t window = client.CreateWindow({.bounds = kPlace, .has_background = false});
    const xcb_window_t child = client.display().NewId();
    xcb_create_window(client.display().get(), XCB_COPY_FROM_PARENT, child, window, 10, 10, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    client.Map(child);
    client.Fill(client.root(), kScreen, kTelltale);
    client.Destroy(CreateTelltale({60, 50, 400, 300}));
    ASSERT_TRUE(WaitUntil([&] { return client.Read(window).Count(kTelltale) > 0; }));

    Share(window);
    EXPECT_TRUE(Shows(capture, Unpainted(kPlace)));
    client.MoveResize(window, {100, 80, 400, 300});
    EXPECT_TRUE(Shows(capture, Unpainted({100, 80, 400, 300})));

    // Nor does a shape that grows bring it out.
    SetShape(window, {{0, 0, 20, 20}});
    client.MoveResize(window, kPlace);
    EXPECT_TRUE(Shows(capture, Unpainted({100, 80, 20, 20})));
    SetShape(window, {{0, 0, 200, 100}});
    EXPECT_TRUE(Shows(capture, Unpainted({100, 80, 200, 100})));
}

TEST_P(ApplicationCapture, AsksTheProgramToPaintAgain) {
    const xcb_window_t window = client.CreateWindow({.bounds = kPlace, .has_background = false});
    const std::uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
    xcb_change_window_attributes(client.display().get(), window, XCB_CW_EVENT_MASK, &mask);
    client.Fill(window, {0, 0, kPlace.width, kPlace.height}, 0x00FF00);
    Share(window);
    capture.Take();

    client.display().Sync();
    while (const x11::Event event = client.display().PollEvent()) {
        if (x11::TypeOf(*event) != XCB_EXPOSE) continue;
        const auto& exposed = reinterpret_cast<const xcb_expose_event_t&>(*event);
        client.Fill(window, {exposed.x, exposed.y, exposed.width, exposed.height}, 0x00FF00);
    }
    EXPECT_TRUE(Shows(capture, Empty().Paste(Picture::Solid(240, 160, 0x00FF00), 100, 80)));
}

TEST_P(ApplicationCapture, LeaksNothingWhileTheWindowChangesDuringThePicture) {
    const xcb_window_t window = client.CreateWindow({.bounds = kPlace, .has_background = false});
    Share(window);
    std::atomic<bool> done = false;
    std::thread user([&] {
        for (int i = 0; i < 40; ++i) {
            client.MoveResize(window, {50 + i, 60, 200 + i % 3 * 90, 150 + i % 5 * 40});
            if (i % 4 == 0) {
                client.Unmap(window);
                client.Map(window);
            }
        }
        done = true;
    });
    int leaked = 0;
    while (!done) {
        leaked += capture.Take().Count(kTelltale);
    }
    user.join();
    EXPECT_EQ(leaked, 0);
}

TEST_P(ApplicationCapture, EndsWithItsDisplay) {
    Share(CreatePainted(kPlace, content));
    capture.Take();
    xvfb.Kill();
    EXPECT_EQ(capture.Take().width, 0);
}

class ExcludedWindow : public WindowTest {
protected:
    ExcludedWindow() { client.Paint(client.root(), wallpaper); }

    // Window frames change colour with the focus, so the windows beneath have none.
    xcb_window_t CreateBeneath() {
        const xcb_window_t window = client.CreateWindow({.bounds = kPlace, .override_redirect = true});
        client.Paint(window, content);
        return window;
    }

    Picture wallpaper = Picture::Pattern(kScreen.width, kScreen.height, 3);
    const RunningCapture capture;
};

TEST_P(ExcludedWindow, GoesWithItsFrameAndShowsWhatLiesBeneath) {
    const xcb_window_t beneath = CreateBeneath();
    const xcb_window_t window = CreateTelltale({200, 150, 300, 200});
    CapMgr_SetExcludeWnd(capture.id, window, CAPMGR_IGNORED_ADD);
    CapMgr_SetExcludeWnd(capture.id, window, CAPMGR_TRANSPARENT_ADD);
    Picture expected = wallpaper.Paste(content, kPlace.x, kPlace.y);
    EXPECT_TRUE(Shows(capture, expected));
    EXPECT_GT(client.Read(window).Count(kTelltale), 0) << "it stays on the screen";

    client.Fill(beneath, {200, 120, 10, 10}, 0x00FF00);
    client.Fill(beneath, {0, 0, 10, 10}, 0x00FF00);
    expected.Paste(Picture::Solid(10, 10, 0x00FF00), 300, 200)
        .Paste(Picture::Solid(10, 10, 0x00FF00), 100, 80);
    EXPECT_TRUE(Shows(capture, expected));
    client.MoveResize(window, {30, 40, 200, 400});
    CapMgr_SetExcludeWnd(capture.id, window, CAPMGR_IGNORED_REMOVE);
    EXPECT_TRUE(Shows(capture, expected));

    CapMgr_SetExcludeWnd(capture.id, window, CAPMGR_TRANSPARENT_REMOVE);
    EXPECT_GT(capture.Take().Count(kTelltale), 0);
}

TEST_P(ExcludedWindow, LeavesTheRestOfTheDesktopAsItIs) {
    CreatePainted(kPlace, content);
    const xcb_window_t shaped =
        client.CreateWindow({.bounds = {300, 200, 90, 90}, .colour = 0x00FF00, .override_redirect = true});
    SetShape(shaped, {{0, 0, 30, 90}, {60, 10, 30, 20}});
    CapMgr_SetExcludeWnd(capture.id, client.CreateWindow({.mapped = false}), CAPMGR_IGNORED_ADD);
    EXPECT_TRUE(WaitUntil([&] { return capture.Take() == client.Read(client.root()); }));
}

TEST_P(ExcludedWindow, MayBeAShapedOverlayOfTheWholeScreen) {
    const xcb_window_t overlay = client.CreateWindow(
        {.bounds = kScreen, .colour = kTelltale, .override_redirect = true, .mapped = false});
    CapMgr_SetExcludeWnd(capture.id, overlay, CAPMGR_TRANSPARENT_ADD);
    EXPECT_TRUE(Shows(capture, wallpaper));
    SetShape(overlay, {{0, 100, 640, 4}, {150, 0, 4, 480}});
    client.Map(overlay);
    EXPECT_TRUE(Shows(capture, wallpaper));

    // A window that opens under the marks starts with a copy of them.
    client.CreateWindow({.bounds = kPlace, .override_redirect = true, .has_background = false});
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(client.display().get(), overlay, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    client.display().Sync();
    EXPECT_TRUE(Shows(capture, wallpaper.Paste(Picture::Solid(240, 160, 0), 100, 80)));
    EXPECT_EQ(client.Read(client.root()).Count(kTelltale), 640 * 4 + 480 * 4 - 16);
}

TEST(WindowCapture, WorksOnASecondMonitorAndScaled) {
    const Xvfb xvfb({.width = 800, .height = 400, .without_extensions = {"MIT-SHM"}});
    xvfb.SetMonitors({{300, 100, 400, 200}, {0, 0, 300, 400}});
    XClient client;
    const Picture wallpaper = Picture::Pattern(800, 400);
    client.Paint(client.root(), wallpaper);
    const xcb_window_t window = client.CreateWindow({.bounds = {260, 140, 100, 60}, .colour = kTelltale});

    const RunningCapture desktop;
    CapMgr_SetExcludeWnd(desktop.id, window, CAPMGR_IGNORED_ADD);
    EXPECT_EQ(Difference(desktop.Take(), wallpaper.Crop({300, 100, 400, 200})), "");

    const RunningCapture application({.share_type = CAPMGR_SHARE_APP, .width = 200, .height = 100});
    CapMgr_SetSharedAppWnd(application.id, window, 1);
    EXPECT_EQ(Difference(application.Take(),
                         Picture::Solid(200, 100, 0).Paste(Picture::Solid(30, 30, kTelltale), 0, 20)),
              "");
}

std::string NameOf(const testing::TestParamInfo<bool>& info) {
    return info.param ? "WithWindowManager" : "WithoutWindowManager";
}

INSTANTIATE_TEST_SUITE_P(, ApplicationCapture, testing::Bool(), NameOf);
INSTANTIATE_TEST_SUITE_P(, ExcludedWindow, testing::Bool(), NameOf);

}  // namespace
}  // namespace test
