/*
 * Follows a shared picture from a painted desktop to the viewers, once with each codec. Each test
 * paints a known picture, shares that desktop and compares what a viewer shows with what was
 * painted. The fixture has already started the server, so the tests only add nodes. Waiting for a
 * node's printed state before the next step keeps the processes in order.
 */
#include "tests/support/image_file.h"
#include "tests/system/harness/system_test.h"

namespace test {
namespace {

using SharedPicture = CodecTest;
RUN_WITH_BOTH_CODECS(SharedPicture);

TEST_P(SharedPicture, ArrivesAndFollowsTheScreen) {
    Desktop& desktop = NewDesktop();
    const Picture first = desktop.Paint();
    HostProcess& viewer = View(NewDesktop());
    Share(desktop);

    EXPECT_EQ(viewer.Await("viewing "), "640x480");
    ASSERT_TRUE(viewer.Shows(Same(first)));
    EXPECT_TRUE(viewer.Shows(Same(desktop.Paint(1))));
}

// Nothing changes on the screen after the first viewer has seen it, so only a key frame that the late one
// asks for, or the sharer's periodic refresh, can bring it the picture.
TEST_P(SharedPicture, ReachesALateJoinerWithinTwoSecondsOnAStillScreen) {
    Desktop& desktop = NewDesktop();
    const Picture still = desktop.Paint();
    HostProcess& early = View(NewDesktop());
    Share(desktop);
    // The late viewer may join only after this, or it could be served by the pictures that open
    // the share.
    ASSERT_TRUE(early.Shows(Same(still)));

    HostProcess& late = View(NewDesktop());
    late.Await("viewing 640x480");
    // The two seconds count from the moment the late viewer reports the share, not from the start
    // of its process.
    EXPECT_TRUE(late.Shows(Same(still), HostProcess::kView, std::chrono::seconds(2)));
}

TEST_P(SharedPicture, IsSavedAsShownOnBothSides) {
    Desktop& desktop = NewDesktop();
    const Picture picture = desktop.Paint();
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = Share(desktop);
    ASSERT_TRUE(viewer.Shows(Same(picture)));

    const std::string viewed = files_.File("viewed.bmp");
    EXPECT_EQ(viewer.Ask("save " + viewed, "saved "), viewed);
    EXPECT_TRUE(Same(picture)(ReadImageFile(viewed)));
    const std::string screen = files_.File("screen.bmp");
    EXPECT_EQ(sharer.Ask("save " + screen, "saved "), screen);
    // The sharer's file is compared with the painted picture directly, not through Same, so the
    // video codec gets no tolerance here.
    EXPECT_EQ(Difference(ReadImageFile(screen), picture), "");
}

TEST_P(SharedPicture, StopsAndStartsAgain) {
    Desktop& desktop = NewDesktop();
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = Share(desktop);
    ASSERT_TRUE(viewer.Shows(Same(desktop.Paint())));

    sharer.Ask("stop", "stopped");
    viewer.Await("stopped");

    // Painted while nothing is shared, so the viewer can get this picture only from the restarted
    // share.
    const Picture second = desktop.Paint(1);
    sharer.Ask("start", "sharing");
    viewer.Await("viewing 640x480");
    EXPECT_TRUE(viewer.Shows(Same(second)));
}

TEST_P(SharedPicture, FollowsTheTokenBackAndForth) {
    Desktop& first_desktop = NewDesktop();
    Desktop& second_desktop = NewDesktop();
    const Picture first = first_desktop.Paint(1);
    const Picture second = second_desktop.Paint(2);
    HostProcess& first_node = Share(first_desktop);
    HostProcess& second_node = View(second_desktop);
    ASSERT_TRUE(second_node.Shows(Same(first)));

    // The second pass repeats the exchange with nodes that have each shared and viewed already, so
    // state left over from a former role would show.
    for (int pass = 0; pass < 2; ++pass) {
        // The viewer takes the token while the other node still shares; no stop is sent, and the
        // sharer has to turn into a viewer by itself.
        second_node.Ask("start", "sharing");
        first_node.Await("stopped");
        first_node.Await("viewing 640x480");
        EXPECT_TRUE(first_node.Shows(Same(second))) << "pass " << pass;

        first_node.Ask("start", "sharing");
        second_node.Await("stopped");
        second_node.Await("viewing 640x480");
        EXPECT_TRUE(second_node.Shows(Same(first))) << "pass " << pass;
    }
}

}  // namespace
}  // namespace test
