#include <gmock/gmock.h>

#include "platform/util/trace_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/trace_text.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

TEST(Trace, EvaluatesNothingAboveTheLevelAndShowsOnlyErrorsOnStderr) {
    const test::TraceText trace(MC_TRACE_WARNING);
    int evaluated = 0;
    testing::internal::CaptureStderr();
    MC_TRACE(MC_TRACE_NORMAL, "[t] ", "quiet" << ++evaluated);
    MC_TRACE(MC_TRACE_WARNING, "[t] ", "warning " << ++evaluated);
    MC_TRACE(MC_TRACE_ERROR, "[t] ", "two\nlines");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[t] two lines\n");
    EXPECT_THAT(trace.Read(), AllOf(HasSubstr("W [t] warning 1\n"), HasSubstr("E [t] two lines\n"),
                                    Not(HasSubstr("quiet"))));
}

TEST(TraceFile, IsPrivateAndBounded) {
    const test::TempDir dir;
    mc_util::TraceFile file(dir.File("new"), 100);
    for (int i = 0; i < 105; ++i)
        file.Append("ten bytes\n");

    EXPECT_EQ(fs::file_size(dir.File("new/screenshare.log")), 50u);
    EXPECT_EQ(fs::file_size(dir.File("new/screenshare.log.1")), 100u);
    EXPECT_EQ(fs::status(dir.File("new/screenshare.log")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(TraceFile, DoesNotFollowAPlantedLink) {
    const test::TempDir dir;
    fs::create_symlink(dir.File("victim"), dir.File("screenshare.log"));
    mc_util::TraceFile(dir.path(), 100).Append("line\n");
    EXPECT_FALSE(fs::exists(dir.File("victim")));
}

}  // namespace
