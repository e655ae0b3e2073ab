#include "util/log.h"

#include <gmock/gmock.h>

#include <thread>

#include "tests/support/trace_text.h"
#include "util/failure_text.h"

namespace {

using testing::HasSubstr;

constexpr SsStepSequence kStart{"[Sharer][Start]", 14};

SsErrorCode RunTwoSteps(SsErrorCode first, int& width) {
    SsTraceScope scope("Run... ");
    SS_TRY(SS_STEP_CALL(kStart, 5, "init cap", (width = 1920, first), ", W:" << width));
    SS_STEP_NULL(kStart, 6, "skip");
    return scope.Return(VC_OK);
}

TEST(Log, StepsShowTheValuesThatTheCallLeft) {
    const test::TraceText trace;
    int width = 0;
    EXPECT_EQ(RunTwoSteps(VC_OK, width), VC_OK);
    EXPECT_THAT(trace.Read(), AllOf(HasSubstr("[VCSS] ==> Run... \n"),
                                    HasSubstr("[O][Sharer][Start][Step][5/14][init cap][Ret:0, W:1920]\n"),
                                    HasSubstr("[6/14][skip][NULL]\n"), HasSubstr("<== Run... ret:0\n"),
                                    HasSubstr("[log_test.cpp: ")));
    EXPECT_EQ(SsTakeFailureText(), std::nullopt);
}

TEST(Log, TheLatestFailureIsKeptOnceEvenWithTheTraceOff) {
    const test::TraceText trace(MC_TRACE_OFF);
    int width = 0;
    SS_RECORD_FAILURE("an earlier failure");
    EXPECT_EQ(RunTwoSteps(SS_ERR_FAILED, width), SS_ERR_FAILED);
    EXPECT_EQ(SsTakeFailureText(), "[Sharer][Start][Step][5/14][init cap][Ret:1201, W:1920]");
    EXPECT_EQ(SsTakeFailureText(), std::nullopt);
    EXPECT_EQ(trace.Read(), "");
}

TEST(Log, FailuresOfSeveralThreadsAreKeptWhole) {
    const test::TraceText trace(MC_TRACE_OFF);
    const auto whole = testing::MatchesRegex("thread [0-3] failed at step [0-9]+");
    constexpr int kThreads = 4;
    std::vector<std::jthread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                SS_RECORD_FAILURE("thread " << t << " failed at step " << i);
        });
    }
    int taken = 0;
    const auto take = [&] {
        if (const std::optional<std::string> text = SsTakeFailureText()) {
            EXPECT_THAT(*text, whole);
            ++taken;
        }
    };
    for (int i = 0; i < 200; ++i)
        take();
    threads.clear();
    take();
    // The last text written is kept until it is taken, so however the threads ran, one was there.
    EXPECT_GT(taken, 0);
    EXPECT_EQ(SsTakeFailureText(), std::nullopt);
}

}  // namespace
