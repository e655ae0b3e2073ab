/*
 * Checks the helpers beneath the component: a task's thread, page memory and the measure of
 * encoding work. The task test holds the handler back with an event, so that it decides when the
 * loop may end.
 */
#include "component/services/task.h"

#include <gtest/gtest.h>

#include "component/services/ss_util.h"
#include "util/failure_text.h"

namespace {

struct WaitingHandler : CSsTaskHandler {
    std::uint32_t HandleTask(SsTaskType type) override {
        finish.wait(MC_INFINITE);
        handled.push_back(type);
        return 1;
    }
    MC_Event finish;
    std::vector<SsTaskType> handled;
};

// While the handler waits, stopping times out and a second start is refused. Once set, the event
// stays set, so the restarted task runs straight through and the handler is called once per run.
TEST(Task, TimesOutOnALoopThatGoesOnAndRestartsAfterItEnded) {
    WaitingHandler handler;
    CSsTask task(SS_TASK_RENDER, &handler);
    ASSERT_EQ(task.StartTask(), VC_OK);
    EXPECT_FALSE(task.StopTask(5));
    EXPECT_EQ(task.StartTask(), SS_ERR_CREATETHREAD);
    handler.finish.set_event();
    EXPECT_TRUE(task.StopTask(MC_INFINITE));
    ASSERT_EQ(task.StartTask(), VC_OK);
    EXPECT_TRUE(task.StopTask(MC_INFINITE));
    EXPECT_EQ(handler.handled, std::vector(2, SS_TASK_RENDER));
}

TEST(PageMemory, IsZeroedAndRefusesSizeZero) {
    const SsPageMemory pages(CSsUtil::AllocMemery(10000));
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages[9999]++, 0);
    EXPECT_EQ(CSsUtil::AllocMemery(0), nullptr);
    EXPECT_EQ(SsTakeFailureText(), "=== CSsUtil::AllocMemery. Memery size: 0");
}

// The screen codec counts whole 64 x 64 blocks: 1080 / 64 is 16.9, rounded up to 17, by 30 across.
// H.264 divides the plain pixel count by 256, giving 8100 and not the 8160 of padded rows.
TEST(EncodeLoad, CountsPaddedPixelsOrMacroblocks) {
    EXPECT_EQ(CSsUtil::GetEncodeLoad(SS_CODEC_RTP_SCC, 1920, 1080), 30u * 17 * 4096);
    EXPECT_EQ(CSsUtil::GetEncodeLoad(SS_CODEC_RTP_H264_HP, 1920, 1080), 8100u);
}

}  // namespace
