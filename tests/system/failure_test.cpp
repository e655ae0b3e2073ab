#include "tests/system/harness/system_test.h"

namespace test {
namespace {

using KilledInMidShare = CodecTest;
RUN_WITH_BOTH_CODECS(KilledInMidShare);

TEST_P(KilledInMidShare, ASharerLeavesItsViewersToldAndReadyForTheNext) {
    HostProcess& viewer = View(NewDesktop());
    Desktop& first_desktop = NewDesktop();
    HostProcess& first = Share(first_desktop);
    ASSERT_TRUE(viewer.Shows(Same(first_desktop.Paint())));

    first.Kill();
    viewer.Await("stopped");

    Desktop& second_desktop = NewDesktop();
    Share(second_desktop);
    EXPECT_TRUE(viewer.Shows(Same(second_desktop.Paint(1))));
}

TEST_P(KilledInMidShare, AViewerLeavesTheShareGoingForTheOthers) {
    Desktop& desktop = NewDesktop();
    HostProcess& doomed = View(NewDesktop());
    HostProcess& survivor = View(NewDesktop());
    HostProcess& sharer = Share(desktop);
    ASSERT_TRUE(doomed.Shows(Same(desktop.Paint())));

    doomed.Kill();
    EXPECT_TRUE(survivor.Shows(Same(desktop.Paint(1))));
    EXPECT_TRUE(sharer.process().Running());
}

// The conference tells each node; the library has nothing to add.
TEST_P(KilledInMidShare, TheServerLeavesEveryNodeToldAndAlive) {
    Desktop& desktop = NewDesktop();
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = Share(desktop);
    ASSERT_TRUE(viewer.Shows(Same(desktop.Paint())));

    server().Kill();
    for (HostProcess* node : {&viewer, &sharer}) {
        node->Await("error: the connection to the server is lost");
        node->Await("stopped");
        EXPECT_TRUE(node->process().Running());
    }
}

}  // namespace
}  // namespace test
