/*
 * Exercises the exchange of frames between a producer and a consumer, who work directly on the
 * buffer's own records. Produce takes a slot, stamps it, fills it and marks it ready; Consume
 * takes the picture to handle and gives its slot back at once. Because both return the record's
 * address, the tests can tell by pointer which picture came through. The last test runs the two
 * sides on separate threads.
 */
#include "media/frame_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "tests/support/wait.h"

namespace {

constexpr SsBmpData kInfo{.size = 64 * 32 * 4, .uiBitCount = 32, .uiBmpWidth = 64, .uiBmpHeight = 32};

class FrameData : public testing::Test {
protected:
    FrameData() { EXPECT_EQ(buffer.InitBuffer(&notifications, Count, &kInfo), VC_OK); }

    static SsErrorCode Count(void* owner, std::uint32_t) {
        ++*static_cast<int*>(owner);
        return VC_OK;
    }

    // The low byte of time fills the whole picture, so time 257 is stored as bytes of 1. The
    // thread test recomputes that byte to detect a picture in which two writes are mixed.
    SsBmpData* Produce(std::uint32_t time) {
        SsBmpData* frame = buffer.GetFrameToInsert();
        frame->time = time;
        std::memset(frame->pBuffer, static_cast<std::uint8_t>(time), frame->size);
        EXPECT_EQ(buffer.SetFrameReady(frame), VC_OK);
        return frame;
    }

    SsBmpData* Consume() {
        SsBmpData* frame = buffer.GetFrameToHandle();
        if (frame) buffer.SetFrameHandled(frame);
        return frame;
    }

    int notifications = 0;
    SsFrameBuffer::CSsFrameData buffer;
};

TEST_F(FrameData, GivesTheNewestPictureAndNeverAnOlderOneAfterIt) {
    EXPECT_EQ(Consume(), nullptr);
    // The order of hand-over decides which picture is newest, not the value of time: the third
    // burst wraps from 0xFFFFFFFF to 0, and the last two repeat one number.
    const std::vector<std::vector<std::uint32_t>> bursts = {
        {1}, {2, 3, 4, 5, 6}, {0xFFFFFFFE, 0xFFFFFFFF, 0}, {7, 7, 7}, {7, 7}};
    for (const auto& times : bursts) {
        const SsBmpData* newest = nullptr;
        for (const std::uint32_t time : times) {
            newest = Produce(time);
        }
        EXPECT_EQ(Consume(), newest) << times.front();
        EXPECT_EQ(Consume(), newest) << "again, " << times.front();
    }
}

TEST_F(FrameData, TheProducerSparesTheSlotInUseAndTheNewestPicture) {
    Produce(1);
    SsBmpData* held = buffer.GetFrameToHandle();
    const SsBmpData* newest = nullptr;
    for (std::uint32_t time = 2; time < 7; ++time) {
        const SsBmpData* next = Produce(time);
        EXPECT_NE(next, held);
        EXPECT_NE(next, newest);
        newest = next;
    }
    buffer.SetFrameHandled(held);

    buffer.GetFrameToInsert();  // a producer that fails hands nothing back
    EXPECT_EQ(Consume(), newest);
}

TEST_F(FrameData, NotifiesOnceBetweenTwoTakes) {
    EXPECT_FALSE(buffer.WaitForFrame(0));
    Produce(1);
    Produce(2);
    // The second picture finds the first one's notification still pending; the take in Consume
    // arms the next.
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(buffer.WaitForFrame(0));
    Consume();
    EXPECT_FALSE(buffer.WaitForFrame(0));
    Produce(3);
    EXPECT_EQ(notifications, 2);
}

TEST_F(FrameData, RefusesAForeignRecord) {
    SsBmpData foreign;
    EXPECT_EQ(buffer.SetFrameReady(&foreign), SS_ERR_FAILED);
    EXPECT_EQ(buffer.SetFrameHandled(&foreign), SS_ERR_FAILED);
    EXPECT_EQ(Consume(), nullptr);
}

TEST_F(FrameData, KeepsItsMemoryUntilAPictureNeedsMore) {
    const std::uint8_t* memory = Produce(1)->pBuffer;
    const SsBmpData smaller{.size = 16, .uiBitCount = 32, .uiBmpWidth = 2, .uiBmpHeight = 2};
    ASSERT_EQ(buffer.InitBuffer(&notifications, Count, &smaller), VC_OK);
    EXPECT_EQ(Consume(), nullptr);
    EXPECT_EQ(Produce(2)->pBuffer, memory);
    EXPECT_EQ(buffer.GetFrameInfo().uiBmpWidth, 2u);

    const SsBmpData larger{.size = 1 << 20, .uiBitCount = 32, .uiBmpWidth = 512, .uiBmpHeight = 512};
    // Produce writes size bytes, here 1 << 20 = 512 * 512 * 4, so the memory has to have grown
    // from the 8192 bytes of kInfo.
    ASSERT_EQ(buffer.InitBuffer(&notifications, Count, &larger), VC_OK);
    EXPECT_EQ(Produce(3)->size, larger.size);

    buffer.UninitBuffer();
    // Slots are still handed out after the release, but without memory.
    EXPECT_EQ(buffer.GetFrameToInsert()->pBuffer, nullptr);
}

TEST_F(FrameData, LosesNoWakeUpAndTearsNoPictureBetweenThreads) {
    constexpr std::uint32_t kLast = 20000;
    const std::jthread producer([this] {
        for (std::uint32_t time = 1; time <= kLast; ++time) {
            Produce(time);
        }
    });
    // The unpaced producer may replace pictures before they are seen, so seen can skip numbers;
    // the loop ends only if picture 20000 gets through.
    for (std::uint32_t seen = 0; seen < kLast;) {
        ASSERT_TRUE(buffer.WaitForFrame(std::chrono::milliseconds(test::kPatience).count()));
        SsBmpData* frame = buffer.GetFrameToHandle();
        ASSERT_GT(frame->time, seen);
        seen = frame->time;
        ASSERT_EQ(std::count(frame->pBuffer, frame->pBuffer + frame->size, static_cast<std::uint8_t>(seen)),
                  frame->size);
        buffer.SetFrameHandled(frame);
    }
}

}  // namespace
