// Hosts that are slow in their sink, or that stop or destroy the component while they hold the picture.

#include <cstring>

#include "tests/support/image_file.h"
#include "tests/system/harness/system_test.h"

namespace test {
namespace {

// In ms. Each call of a slow probe's sink takes this long, and in the notification of a change it holds the
// picture locked for that time.
const std::string kSlowness = "150";

// What the probe counted before it made the component.
std::string ThreadsBefore(HostProcess& node) {
    const std::string output = node.process().Output();
    const std::size_t start = output.find("threads ") + std::strlen("threads ");
    return output.substr(start, output.find('\n', start) - start);
}

using SlowSink = CodecTest;
RUN_WITH_BOTH_CODECS(SlowSink);

// Frames are on their way when one viewer stops and the other is destroyed, so a sink call, with the picture
// locked, may be under way on a render thread then.
TEST_P(SlowSink, AViewerStillViewsAndThenStopsOrIsDestroyed) {
    Desktop& desktop = NewDesktop();
    HostProcess& stopping = Probe(NewDesktop(), {"--external", "--slow", kSlowness});
    HostProcess& destroyed = Probe(NewDesktop(), {"--external", "--slow", kSlowness});
    HostProcess& onlooker = View(NewDesktop());
    Share(desktop);
    for (int seed = 0; seed < 2; ++seed) {
        const Check check = Same(desktop.Paint(seed));
        EXPECT_TRUE(ProbeShows(stopping, check));
        EXPECT_TRUE(ProbeShows(destroyed, check));
    }

    const Picture last = desktop.Paint(2);
    EXPECT_EQ(stopping.Ask("stop", "done stop "), "0");
    stopping.Await("notify 1 0 0");  // idle
    EXPECT_EQ(destroyed.Ask("destroy", "destroyed threads "), ThreadsBefore(destroyed));
    EXPECT_TRUE(onlooker.Shows(Same(last)));
}

TEST_P(SlowSink, ASharerStillSharesStopsAndSharesAgain) {
    Desktop& desktop = NewDesktop();
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = Probe(desktop, {"--slow", kSlowness});
    sharer.Ask("start", "done share 0");
    EXPECT_TRUE(viewer.Shows(Same(desktop.Paint())));

    EXPECT_EQ(sharer.Ask("stop", "done stop "), "0");
    viewer.Await("stopped");
    sharer.Ask("start", "done share 0");
    EXPECT_TRUE(viewer.Shows(Same(desktop.Paint(1))));
}

// The host's lock, taken on its own thread and held across the calls that follow.
using LockedPicture = CodecTest;
RUN_WITH_BOTH_CODECS(LockedPicture);

TEST_P(LockedPicture, StaysUnchangedThroughAStopAndIsReleasedAfter) {
    Desktop& desktop = NewDesktop();
    HostProcess& sharer = Probe(desktop);
    HostProcess& viewer = Probe(NewDesktop(), {"--external"});
    sharer.Ask("start", "done share 0");
    const Picture first = desktop.Paint();
    ASSERT_TRUE(ProbeShows(viewer, Same(first)));

    EXPECT_EQ(viewer.Ask("lock", "done lock "), "0");
    EXPECT_TRUE(ProbeShows(viewer, Same(desktop.Paint(1)))) << "frames go on beside the lock";
    EXPECT_EQ(viewer.Ask("stop", "done stop "), "0");
    const std::string held = files_.File("held.bmp");
    EXPECT_EQ(viewer.Ask("unlock " + held, "done unlock "), "0");
    EXPECT_TRUE(Same(first)(ReadImageFile(held)));

    // The component is whole: it views the next share.
    sharer.Ask("stop", "done stop 0");
    sharer.Ask("start", "done share 0");
    EXPECT_TRUE(ProbeShows(viewer, Same(desktop.Paint(2))));
}

TEST_P(LockedPicture, HoldsUpNoDestructionOfTheComponent) {
    Desktop& desktop = NewDesktop();
    HostProcess& onlooker = View(NewDesktop());
    HostProcess& viewer = Probe(NewDesktop(), {"--external"});
    Share(desktop);
    ASSERT_TRUE(ProbeShows(viewer, Same(desktop.Paint())));

    EXPECT_EQ(viewer.Ask("lock", "done lock "), "0");
    EXPECT_EQ(viewer.Ask("destroy", "destroyed threads "), ThreadsBefore(viewer));
    EXPECT_TRUE(onlooker.Shows(Same(desktop.Paint(1))));
}

}  // namespace
}  // namespace test
