// Shares of chosen windows, and windows that a share of the desktop leaves out.

#include "tests/system/harness/system_test.h"

namespace test {
namespace {

// Nothing that is shared here comes near it: the shared pictures have their red halved.
constexpr Colour kTelltale = 0xFF00FF;
constexpr int kCodingNoise = 64;

Picture Dimmed(Picture picture) {
    for (Colour& pixel : picture.pixels) {
        pixel = (pixel >> 1 & 0x7F0000) | (pixel & 0x00FFFF);
    }
    return picture;
}

// A window, and the picture that it shows.
struct Shown {
    xcb_window_t id;
    x11::Rect bounds;
    Picture picture;
};

// Black, but for these windows' own pictures at their places.
Picture Composed(int width, int height, const std::vector<const Shown*>& windows) {
    Picture picture = Picture::Solid(width, height, 0);
    for (const Shown* window : windows) {
        picture.Paste(window->picture, window->bounds.x, window->bounds.y);
    }
    return picture;
}

// Black at the pointer's place, the last pixel (see WindowShare::SharerDesktop).
Picture WithoutPointer(Picture picture) {
    if (!picture.pixels.empty()) picture.pixels.back() = 0;
    return picture;
}

std::string Id(xcb_window_t window) {
    return std::to_string(window);
}

using Setting = std::tuple<Codec, bool>;  // and whether a window manager runs

class WindowShare : public SystemTest, public testing::WithParamInterface<Setting> {
protected:
    void SetUp() override { Serve(std::get<Codec>(GetParam())); }

    // A window manager shows a cursor of its own: the pointer goes to the last pixel, where no window lies
    // and only the cursor's tip shows.
    Desktop& SharerDesktop() {
        Desktop& desktop = NewDesktop({.window_manager = std::get<bool>(GetParam())});
        desktop.xvfb.Run({"xdotool", "mousemove", "639", "479"});
        return desktop;
    }

    static Shown NewWindow(Desktop& desktop, const x11::Rect& bounds, int seed) {
        Shown shown{desktop.client.CreateWindow({.bounds = bounds, .title = "shared"}), bounds,
                    Dimmed(Picture::Pattern(bounds.width, bounds.height, seed))};
        desktop.client.Paint(shown.id, shown.picture);
        return shown;
    }

    // A window of the telltale colour, which must never reach the viewer.
    static xcb_window_t NewTelltale(Desktop& desktop, const x11::Rect& bounds, bool mapped = true) {
        return desktop.client.CreateWindow(
            {.bounds = bounds, .colour = kTelltale, .title = "telltale", .mapped = mapped});
    }

    // Waits until the viewer shows the picture, and fails when any picture that it has shown held the
    // telltale colour.
    testing::AssertionResult ShowsWithoutTelltale(const HostProcess& viewer, const Picture& expected) {
        const Check matches = Same(WithoutPointer(expected));
        const testing::AssertionResult shown = viewer.Shows([&](const Picture& picture) {
            if (!leak_ && picture.Count(kTelltale, kCodingNoise) > 0) leak_ = picture;
            return matches(WithoutPointer(picture));
        });
        if (leak_) {
            return testing::AssertionFailure()
                   << "the viewer showed " << leak_->Count(kTelltale, kCodingNoise) << " telltale pixels";
        }
        return shown;
    }

    // A window on each monitor is shared, and the share goes over to the second monitor and back.
    void MovesBetweenMonitors(const x11::Rect& second_monitor) {
        const x11::Rect first_monitor{0, 0, second_monitor.x, 480};
        Desktop& desktop = SharerDesktop();
        desktop.xvfb.SetMonitors({first_monitor, second_monitor});
        const Shown left = NewWindow(desktop, {20, 20, 200, 150}, 1);
        Shown right = NewWindow(desktop, {second_monitor.x + 20, 40, 160, 120}, 2);
        NewTelltale(desktop, {150, 100, 340, 100});
        HostProcess& viewer = View(NewDesktop());
        HostProcess& sharer = Probe(desktop);
        for (const std::string& line :
             {std::string("type 1"), "window " + Id(left.id) + " 1", "window " + Id(right.id) + " 1"})
            sharer.Ask("on-share " + line, "kept ");
        sharer.Ask("start", "done share 0");
        EXPECT_EQ(viewer.Await("viewing "), std::to_string(first_monitor.width) + "x480");
        ASSERT_TRUE(ShowsWithoutTelltale(viewer, Composed(first_monitor.width, 480, {&left})));

        sharer.Ask("monitor 1", "done monitor 0");
        right.bounds.x -= second_monitor.x;
        EXPECT_TRUE(
            ShowsWithoutTelltale(viewer, Composed(second_monitor.width, second_monitor.height, {&right})));
        sharer.Ask("monitor 0", "done monitor 0");
        EXPECT_TRUE(ShowsWithoutTelltale(viewer, Composed(first_monitor.width, 480, {&left})));
    }

    std::optional<Picture> leak_;
};

std::string NameOf(const testing::TestParamInfo<Setting>& info) {
    return testing::PrintToString(std::get<Codec>(info.param)) +
           (std::get<bool>(info.param) ? "_managed" : "_bare");
}

INSTANTIATE_TEST_SUITE_P(, WindowShare,
                         testing::Combine(testing::Values(Codec::kVideo, Codec::kScreen), testing::Bool()),
                         NameOf);

// The telltale lies over part of the first shared window and beside it, over a desktop that is not shared
// either, and under a second shared window that has never been painted: that one shows black.
TEST_P(WindowShare, ShowsOnlyTheSharedWindowsFromTheFirstPictureOn) {
    Desktop& desktop = SharerDesktop();
    desktop.client.Paint(desktop.client.root(), Dimmed(Picture::Pattern(640, 480)));
    const Shown shared = NewWindow(desktop, {40, 40, 240, 160}, 1);
    NewTelltale(desktop, {200, 120, 300, 200});
    const xcb_window_t unpainted = desktop.client.CreateWindow(
        {.bounds = {360, 160, 100, 100}, .title = "unpainted", .has_background = false});
    HostProcess& viewer = View(NewDesktop());
    Share(desktop, {"--window", Id(shared.id), "--window", Id(unpainted)});

    EXPECT_EQ(viewer.Await("viewing "), "640x480");
    EXPECT_TRUE(ShowsWithoutTelltale(viewer, Composed(640, 480, {&shared})));
}

TEST_P(WindowShare, FollowsWindowsAddedRemovedHiddenAndClosed) {
    Desktop& desktop = SharerDesktop();
    const Shown first = NewWindow(desktop, {20, 20, 200, 150}, 1);
    const Shown second = NewWindow(desktop, {300, 40, 160, 120}, 2);
    const xcb_window_t telltale = NewTelltale(desktop, {150, 100, 300, 200});
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = Probe(desktop);
    sharer.Ask("on-share type 1", "kept ");
    sharer.Ask("on-share window " + Id(first.id) + " 1", "kept ");
    sharer.Send("start");
    EXPECT_EQ(sharer.Await("done type "), "0");
    EXPECT_EQ(sharer.Await("done window "), "0");
    sharer.Await("done share 0");
    ASSERT_TRUE(ShowsWithoutTelltale(viewer, Composed(640, 480, {&first})));

    // The library has not listed these windows for anybody, and does as it is asked all the same.
    EXPECT_EQ(sharer.Ask("window " + Id(telltale) + " 0", "done window "), "0");
    EXPECT_EQ(sharer.Ask("window " + Id(second.id) + " 1", "done window "), "0");
    EXPECT_TRUE(ShowsWithoutTelltale(viewer, Composed(640, 480, {&first, &second})));
    EXPECT_EQ(sharer.Ask("window " + Id(first.id) + " 0", "done window "), "0");
    EXPECT_TRUE(ShowsWithoutTelltale(viewer, Composed(640, 480, {&second})));
    EXPECT_EQ(sharer.Ask("window " + Id(first.id) + " 1", "done window "), "0");
    EXPECT_TRUE(ShowsWithoutTelltale(viewer, Composed(640, 480, {&first, &second})));

    // One that is removed while hidden is no window to share then, and stays out when it shows again.
    desktop.client.Unmap(second.id);
    EXPECT_EQ(sharer.Ask("window " + Id(second.id) + " 0", "done window "), "1207");
    desktop.client.Map(second.id);
    // This picture is taken after the second window showed again.
    desktop.client.Destroy(first.id);
    EXPECT_TRUE(ShowsWithoutTelltale(viewer, Composed(640, 480, {})));
}

// The same size keeps the encoder and restarts only the capture; another size restarts the share.
TEST_P(WindowShare, MovesToAnotherMonitorOfTheSameSize) {
    MovesBetweenMonitors({320, 0, 320, 480});
}

TEST_P(WindowShare, MovesToAnotherMonitorOfAnotherSize) {
    MovesBetweenMonitors({400, 0, 240, 300});
}

// Ignored before the start, before a restart, or while hidden, a window is left out and what lies beneath
// it shows. Only the last, once no longer ignored, shows itself.
TEST_P(WindowShare, LeavesIgnoredWindowsOutOfTheDesktop) {
    Desktop& desktop = SharerDesktop();
    Picture screen = Dimmed(Picture::Pattern(640, 480));
    desktop.client.Paint(desktop.client.root(), screen);
    const xcb_window_t early = NewTelltale(desktop, {100, 100, 200, 150});
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = Probe(desktop);
    sharer.Ask("on-share exclude " + Id(early) + " 7", "kept ");
    sharer.Send("start");
    EXPECT_EQ(sharer.Await("done exclude "), "0");
    sharer.Await("done share 0");
    viewer.Await("viewing 640x480");
    ASSERT_TRUE(ShowsWithoutTelltale(viewer, screen));

    const xcb_window_t late = NewTelltale(desktop, {350, 200, 200, 150}, /*mapped=*/false);
    EXPECT_EQ(sharer.Ask("exclude " + Id(late) + " 7", "done exclude "), "0");
    desktop.client.Map(late);
    screen = Dimmed(Picture::Pattern(640, 480, 1));
    desktop.client.Paint(desktop.client.root(), screen);
    EXPECT_TRUE(ShowsWithoutTelltale(viewer, screen));

    desktop.xvfb.SetResolution(480, 360);
    EXPECT_EQ(viewer.Await("viewing "), "480x360");
    screen = Dimmed(Picture::Pattern(480, 360, 2));
    desktop.client.Paint(desktop.client.root(), screen);
    EXPECT_TRUE(ShowsWithoutTelltale(viewer, screen));

    // Its inside, that is: a window manager has framed it.
    EXPECT_EQ(sharer.Ask("exclude " + Id(early) + " 6", "done exclude "), "0");
    const Check telltale = Same(Picture::Solid(200, 150, kTelltale));
    EXPECT_TRUE(viewer.Shows([&](const Picture& picture) {
        return telltale(picture.Crop({100, 100, 200, 150}));
    }));
}

}  // namespace
}  // namespace test
