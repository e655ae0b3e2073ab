/*
 * Checks a ring that passes frames from a writer to a reader. InsertPDU copies a frame in, GetPdu
 * lends out an entry and SetPduHandled takes it back, after which the reader must not use it. A
 * full ring drops older frames to make room. The fixture numbers its frames from 1 and fills them
 * with that number, so the numbers tell what was dropped and the bytes tell whether a frame was
 * overwritten.
 */
#include "session/pdu_buffer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <thread>

#include "tests/support/fake_clock.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::uint32_t kSlots = 15;

// Each byte of a frame is the low byte of its number.
bool IsIntact(const SsPduEntry& entry) {
    return std::count(entry.pBuffer.get(), entry.pBuffer.get() + entry.dwSize,
                      static_cast<std::uint8_t>(entry.dwFrameID)) == entry.dwSize;
}

class PduBuffer : public testing::Test {
protected:
    PduBuffer() { queue.InitBuffer(kSlots); }

    // Inserts the next frame; true when that dropped others.
    bool Insert(bool key = false, std::uint32_t size = 100, std::uint32_t type = SS_PDU_TYPE_SCREEN_FRAME) {
        // These bytes are gone when Insert returns, so the queue has to keep its own copy.
        const std::vector<std::uint8_t> bytes(size, static_cast<std::uint8_t>(++frame));
        bool discarded = false;
        EXPECT_EQ(queue.InsertPDU({7, key, type, bytes.data(), size, frame}, discarded), VC_OK);
        return discarded;
    }

    // One frame for each letter, K being a key frame; an X in the result marks an overflow.
    std::string InsertAll(std::string frames) {
        for (char& letter : frames) {
            if (Insert(letter == 'K')) letter = 'X';
        }
        return frames;
    }

    std::vector<std::uint32_t> Drain() {
        std::vector<std::uint32_t> frames;
        while (SsPduEntry* entry = queue.GetPdu()) {
            EXPECT_TRUE(IsIntact(*entry));
            frames.push_back(entry->dwFrameID);
            queue.SetPduHandled(entry);
        }
        return frames;
    }

    CSsPduBuffer queue;
    std::uint32_t frame = 0;
};

TEST_F(PduBuffer, TheReaderSkipsToTheNewestKeyFrame) {
    InsertAll("..");
    EXPECT_THAT(Drain(), ElementsAre(1, 2));
    // These are frames 3 to 7 with key frames 4 and 6, so the reader starts at 6 and passes over 3
    // to 5.
    InsertAll(".K.K.");
    EXPECT_THAT(Drain(), ElementsAre(6, 7));
}

TEST_F(PduBuffer, AFullRingDropsTenWithoutAKeyFrame) {
    // With 15 slots the fourteenth insert fills the ring. Frames 1 to 10 go, and 11 to 14 remain.
    EXPECT_EQ(InsertAll(".............."), ".............X");
    EXPECT_THAT(Drain(), ElementsAre(11, 12, 13, 14));
    // The count is of overflows, not of the ten frames lost.
    EXPECT_EQ(queue.GetDiscardCount(), 1u);
}

TEST_F(PduBuffer, AFullRingDropsOnlyWhatPrecedesTheKeyFrame) {
    EXPECT_EQ(InsertAll("...K............"), "...K.........X..");
    EXPECT_THAT(Drain(), ElementsAre(4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
}

TEST_F(PduBuffer, AFullRingMakesRoomWhenItsOldestEntryIsTheKeyFrame) {
    EXPECT_EQ(InsertAll("K.............."), "K............X.");
    EXPECT_THAT(Drain(), ElementsAre(11, 12, 13, 14, 15));

    // Frames 16 to 19 go into four slots. The third insert fills the ring, and with fewer than ten
    // entries to drop all three go, the new frame 18 included.
    queue.InitBuffer(4);
    EXPECT_EQ(InsertAll("K..."), "K.X.");
    EXPECT_THAT(Drain(), ElementsAre(19));
}

TEST_F(PduBuffer, WhatTheReaderHoldsOutlastsOverflowAndRelease) {
    Insert();
    SsPduEntry* held = queue.GetPdu();
    // The ring overflows at frames 14 and 24, which leaves frame 21 as the oldest.
    InsertAll(std::string(2 * kSlots, '.'));
    EXPECT_EQ(held->dwFrameID, 1u);
    EXPECT_TRUE(IsIntact(*held));
    queue.SetPduHandled(held);

    held = queue.GetPdu();
    // The entry on loan must stay readable even when the ring itself is released.
    queue.UninitBuffer();
    EXPECT_EQ(held->dwFrameID, 21u) << "handing back a dropped entry must not skip another";
    EXPECT_TRUE(IsIntact(*held));
    EXPECT_EQ(queue.SetPduHandled(held), VC_OK);

    bool discarded = false;
    EXPECT_EQ(queue.InsertPDU({}, discarded), SS_ERR_INVALIDPARAM);
    EXPECT_THAT(Drain(), IsEmpty());
}

TEST_F(PduBuffer, ASlotKeepsItsBufferAndNothingOfItsLastEntry) {
    const FakeClock clock(1234);
    for (const auto& [size, capacity] : {std::pair{100u, 1600u}, {3000, 3000}, {200, 3000}}) {
        Insert(false, size, SS_MSP_DATA_RTP);
        const SsPduEntry& entry = *queue.GetPdu();
        EXPECT_THAT((std::vector{entry.dwSrcID, entry.eType, entry.dwTime, entry.dwSize, entry.dwBufferSize}),
                    ElementsAre(7, 5, 1234, size, capacity));
        // What follows the frame must be zero, or bytes of a longer predecessor would show. The
        // frames checked are 1, 16 and 31, so their own bytes do not count as zeros.
        EXPECT_EQ(std::count(entry.pBuffer.get(), entry.pBuffer.get() + capacity, 0), capacity - size);
        // Fourteen more inserts bring the ring of 15 back to the same slot. Draining before each
        // one keeps it from overflowing.
        for (std::uint32_t slot = 1; slot < kSlots; ++slot) {
            Drain();
            Insert(false, 1, SS_MSP_DATA_RTCP);
        }
        Drain();
    }
    // 45 entries went in, 3 of them RTP and 42 RTCP, so this is not a count of inserts.
    EXPECT_EQ(queue.GetTotalCount(), 3u);
}

TEST_F(PduBuffer, AReaderOnAnotherThreadSeesWholeFramesInOrder) {
    constexpr std::uint32_t kFrames = 20000;
    std::jthread writer([&] {
        while (frame < kFrames) {
            Insert(frame % 37 == 0, 1 + frame * 7 % 4000);
        }
    });
    for (std::uint32_t last = 0; last < kFrames;) {
        SsPduEntry* entry = queue.GetPdu();
        // Yielding with the entry in hand gives the writer a chance to overrun it.
        std::this_thread::yield();
        if (!entry) continue;
        // Gaps are allowed, since an overflow or a key frame may skip frames, but no number may
        // repeat or go back.
        ASSERT_GT(entry->dwFrameID, last);
        ASSERT_TRUE(IsIntact(*entry));
        last = entry->dwFrameID;
        queue.SetPduHandled(entry);
    }
}

}  // namespace
}  // namespace test
