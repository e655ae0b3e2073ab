/*
 * Checks that messages posted to a thread arrive complete and in order, even those posted before
 * it first asks for one, and that posting to a thread or window that is not the program's own is
 * refused.
 */
#include "platform/win32/message.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "platform/win32/last_error.h"

namespace {

TEST(Messages, PostedToAThreadBeforeItAsksArriveInOrder) {
    std::promise<DWORD> id;
    std::promise<void> posted;
    std::vector<WPARAM> received;
    std::thread thread([&] {
        id.set_value(GetCurrentThreadId());
        posted.get_future().wait();
        for (MSG message; GetMessageA(&message, 0, 0, 0) > 0;) {
            received.push_back(message.wParam);
        }
    });
    const DWORD thread_id = id.get_future().get();
    std::vector<WPARAM> sent;
    for (WPARAM i = 0; i < 2000; ++i) {
        // Messages 0 to 2 are posted while the thread still waits on the future.
        if (i == 3) posted.set_value();  // the rest race with its going to sleep
        EXPECT_TRUE(PostThreadMessageA(thread_id, WM_APP, sent.emplace_back(i), 0));
    }
    PostThreadMessageA(thread_id, WM_QUIT, 0, 0);
    // The join comes before the comparison because `received` is filled by the other thread
    // without a lock.
    thread.join();
    EXPECT_EQ(received, sent);
}

TEST(Messages, AreRefusedForWhatIsNoThreadOrWindowOfOurs) {
    for (const DWORD thread_id : {DWORD{0}, static_cast<DWORD>(getppid()), ~DWORD{0}}) {
        EXPECT_FALSE(PostThreadMessageA(thread_id, WM_APP, 0, 0));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
    }
    EXPECT_FALSE(PostMessageA(12345, WM_APP, 0, 0));
}

}  // namespace
