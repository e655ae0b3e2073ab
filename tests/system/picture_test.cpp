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

}  // namespace
}  // namespace test
