/*
 * Checks that a viewer follows a running share to a new size, after a change of resolution,
 * monitor or strategy. Every test first waits for the viewer to report the old size, so that the
 * next "viewing" line can only come from the change.
 */
#include "tests/system/harness/system_test.h"

namespace test {
namespace {

using ShareRestart = CodecTest;
RUN_WITH_BOTH_CODECS(ShareRestart);

TEST_P(ShareRestart, FollowsAChangeOfResolution) {
    Desktop& desktop = NewDesktop();
    HostProcess& viewer = View(NewDesktop());
    Share(desktop);
    viewer.Await("viewing 640x480");
    ASSERT_TRUE(viewer.Shows(Same(desktop.Paint())));

    desktop.xvfb.SetResolution(480, 360);
    EXPECT_EQ(viewer.Await("viewing "), "480x360");
    EXPECT_TRUE(viewer.Shows(Same(desktop.Paint(1))));
}

TEST_P(ShareRestart, FollowsASwitchToAnotherMonitor) {
    Desktop& desktop = NewDesktop();
    // Its size differs from the first monitor's 400x480, so the reported size alone tells which of
    // the two is being shared.
    const x11::Rect second{400, 0, 240, 300};
    desktop.xvfb.SetMonitors({{0, 0, 400, 480}, second});
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = Probe(desktop);
    sharer.Ask("start", "done share 0");
    EXPECT_EQ(viewer.Await("viewing "), "400x480");

    sharer.Ask("monitor 1", "done monitor 0");
    EXPECT_EQ(viewer.Await("viewing "), "240x300");
    EXPECT_TRUE(viewer.Shows(Same(desktop.Paint(1).Crop(second))));
}

TEST_P(ShareRestart, TakesTheSmoothStrategyAtMost1280x720) {
    Desktop& desktop = NewDesktop({.width = 1920, .height = 1080});
    desktop.Paint();
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = Probe(desktop);
    sharer.Ask("start", "done share 0");
    EXPECT_EQ(viewer.Await("viewing "), "1920x1080");

    sharer.Ask("prop 37 1", "done prop 0");
    sharer.Await("adjust 2 0 0");
    // Both sides shrink to two thirds, so the picture keeps its 16:9 shape.
    EXPECT_EQ(viewer.Await("viewing "), "1280x720");

    sharer.Ask("prop 37 0", "done prop 0");
    EXPECT_EQ(viewer.Await("viewing "), "1920x1080");
}

}  // namespace
}  // namespace test
