/*
 * Checks events, threads and reference-counted timers, with emphasis on how they end: late, from
 * inside, by an exception or with the last reference.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/util/thread.h"
#include "platform/util/timer.h"
#include "tests/support/wait.h"

namespace {

class FunctionThread : public MC_Thread {
public:
    // Waits here because the running thread uses body, which is destroyed right after this
    // destructor.
    ~FunctionThread() override { stop(MC_INFINITE); }
    std::function<void()> body;

private:
    std::uint32_t thread_run() override {
        body();
        return 0;
    }
};

TEST(Event, StaysSetUntilReset) {
    MC_Event event;
    EXPECT_FALSE(event.wait(1));
    event.set_event();
    EXPECT_TRUE(event.wait(0));
    // A successful wait does not use up the event, so a second one returns at once.
    EXPECT_TRUE(event.wait(MC_INFINITE));
    event.reset_event();
    EXPECT_FALSE(event.wait(0));
}

TEST(Thread, ALateBodyIsLeftRunningAndBlocksARestartUntilItEnds) {
    MC_Event finish;
    int runs = 0;
    FunctionThread thread;
    // Adds 1 per run. The body ignores the stop request, so stop(5) times out and the thread
    // counts as running until the event is set. The event then stays set, which lets the second
    // run end by itself.
    thread.body = [&] { runs += finish.wait(MC_INFINITE); };

    ASSERT_TRUE(thread.create());
    EXPECT_NE(thread.get_thread_id(), 0u);
    EXPECT_FALSE(thread.stop(5));
    EXPECT_FALSE(thread.create());
    finish.set_event();
    EXPECT_TRUE(thread.stop(MC_INFINITE));
    EXPECT_EQ(thread.get_thread_id(), 0u);

    ASSERT_TRUE(thread.create());
    EXPECT_TRUE(thread.stop(MC_INFINITE));
    EXPECT_EQ(runs, 2);
}

TEST(Thread, SurvivesStoppingItselfAndThrowing) {
    FunctionThread thread;
    thread.body = [&] {
        // Waiting for itself would never end, so stop must return false here.
        EXPECT_FALSE(thread.stop(MC_INFINITE));
        thread.stop_self();
        // Must be caught inside the thread class, since an exception that leaves a thread ends the
        // process.
        throw std::runtime_error("expected");
    };
    ASSERT_TRUE(thread.create());
    EXPECT_TRUE(thread.stop(MC_INFINITE));
    EXPECT_TRUE(thread.stop_requested());
}

// Must outlive the timer, whose destructor still counts here; atomic because the test reads while
// the timer counts.
struct Counts {
    std::atomic<int> ticks = 0, calls = 0, destroyed = 0;
};

class CountingTimer : public MC_Timer {
public:
    explicit CountingTimer(Counts& counts) : counts_(counts) {}

private:
    // Private, so the timer cannot live on the stack or be deleted directly, only through its
    // references.
    ~CountingTimer() override { ++counts_.destroyed; }
    void on_timer() override { ++counts_.ticks; }
    void on_schedule() override { ++counts_.calls; }
    Counts& counts_;
};

TEST(Timer, RepeatsFiresOnceAndEndsWithItsLastReference) {
    Counts counts;
    MC_Ref<CountingTimer> timer(new CountingTimer(counts));
    timer->schedule(1);
    timer->set_timer(1);
    ASSERT_TRUE(test::WaitUntil([&] { return counts.ticks > 10; }));
    EXPECT_EQ(counts.calls, 1);

    // The repeating timer is not stopped first: dropping the last reference alone must end and
    // destroy it before reset returns.
    MC_Ref<CountingTimer> second = mc_add_ref(timer.get());
    timer.reset();
    EXPECT_EQ(counts.destroyed, 0);
    second.reset();
    EXPECT_EQ(counts.destroyed, 1);
}

}  // namespace
