#include <cstring>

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

// The host destroys the component without stopping it first. Its threads are those that the probe had before
// it made the component; the media engine's, which belong to the process, are not among them then.
using Destroyed = CodecTest;
RUN_WITH_BOTH_CODECS(Destroyed);

TEST_P(Destroyed, InMidShareAComponentStopsAndLeavesNoThreadBehind) {
    Desktop& desktop = NewDesktop();
    HostProcess& onlooker = View(NewDesktop());
    HostProcess& sharer = Probe(desktop);
    HostProcess& viewer = Probe(NewDesktop(), {"--external"});
    sharer.Ask("start", "done share 0");
    viewer.Await("size 640x480");
    ASSERT_TRUE(onlooker.Shows(Same(desktop.Paint())));

    // What the probe counted before it made the component.
    const auto threads_before = [](HostProcess& node) {
        const std::string output = node.process().Output();
        const std::size_t start = output.find("threads ") + std::strlen("threads ");
        return output.substr(start, output.find('\n', start) - start);
    };
    EXPECT_EQ(viewer.Ask("destroy", "destroyed threads "), threads_before(viewer));
    EXPECT_TRUE(onlooker.Shows(Same(desktop.Paint(1))));

    EXPECT_EQ(sharer.Ask("destroy", "destroyed threads "), threads_before(sharer));
    onlooker.Await("stopped");
}

}  // namespace
}  // namespace test
