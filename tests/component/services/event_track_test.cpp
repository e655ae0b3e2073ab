/*
 * Checks the text lines that CSsEventTrack hands to the host's callback. The callback joins the
 * event id and the text and keeps the result in a list shared by the whole fixture, which the
 * tests compare with the expected lines. Single events give a line at once, while statistics are
 * gathered over a period whose length the tests control with a fake clock.
 */
#include "component/services/event_track.h"

#include <gmock/gmock.h>

#include <thread>

#include "tests/support/fake_clock.h"

namespace {

using testing::ElementsAre;

class EventTrack : public testing::Test {
protected:
    EventTrack() { lines_.clear(); }

    // The callback captures nothing, so the list it writes to has to be static. It therefore
    // outlives a test, which is why the constructor clears it.
    static inline std::vector<std::string> lines_;
    const SsNotifyCallback callback_ = [](std::uint32_t event, std::uint32_t id, std::uint32_t, std::uint32_t,
                                          const void* data, std::uint32_t length) {
        EXPECT_EQ(event, 93u);
        lines_.push_back(std::to_string(id) + std::string(static_cast<const char*>(data), length));
        return 0u;
    };
    CSsEventTrack track_{0, &callback_};
};

TEST_F(EventTrack, WritesEachKindOfLine) {
    track_.TrackCapability(SS_TRACK_CAPABILITY_CFM, 1, 0);
    track_.TrackCaptureInfo(1, SC_CAPTURE_MAGEX, 1280, 720);
    track_.TrackStateInd(SS_TRACK_SEND, {60, 1, 0, 3, {24, SS_CODEC_RTP_SCC, 5, 6}, 640, 480, 1920, 7, 0, 9});
    track_.TrackStartReq(VC_OK, {});
    track_.TrackStartCfm(1, 0, 9);
    track_.TrackBeginAnno(1206, true, "why");
    track_.TrackControl(SS_TRACK_RECV, 3, 11, 12, 1202, {});
    EXPECT_THAT(
        lines_,
        ElementsAre(
            R"(21102["-","Capability Cfm","0","Success","On","Off"])",
            R"(21104["-","Capture Info","0","Success","1","MAG","1280","720"])",
            R"(21107["-","State Ind","Send","1","0","Video","1920","RTP-SCC","640","480","5","6","7","0","9"])",
            R"(21108["-","Start Req","0","Success","0","0","0","0"])",
            R"(21109["-","Start Cfm","1","Failed","0","9"])",
            R"(21112["-","Begin Anno","Dynamic","1206","why","1","0","0","0"])",
            R"(21119["-","Recv","Control","Req","11","1202","Success","1","3","11","12"])"));
}

// A share type of 4 and a control type of 65535 have no name and appear as numbers. The long text
// is cut to 1023 characters, to which the callback adds the five digits of the id.
TEST_F(EventTrack, PrintsUnnamedValuesAsNumbersAndCutsLongLines) {
    track_.TrackStateInd(SS_TRACK_RECV, {.ShareType = 4});
    track_.TrackControl(SS_TRACK_RECV, 65535, 0, 0, 0, {});
    track_.TrackViewStop(0, std::string(2000, 'x'));
    EXPECT_THAT(lines_, ElementsAre(testing::HasSubstr(R"("4","0","-1")"),
                                    testing::HasSubstr(R"("Control","65535")"), testing::SizeIs(5 + 1023)));
}

// The first sample is reported at once, with its loss of -1 shown as 0. At exactly 10000 ms
// nothing is written, one millisecond later the line comes. It has the size and rates of the last
// sample but the highest loss, delay and jitter: 9.9 is cut to 9, and the final 5 is the average
// of 9.9 and 1. The code rate keeps its lower 32 bits, so 2^32 + 5 prints as 5.
TEST_F(EventTrack, ReportsStatisticsAtOnceAndThenEveryTenSeconds) {
    test::FakeClock clock(500);
    track_.TrackViewerStatistics({.dwWidth = 1, .fLossRate = -1});
    clock.Advance(10000);
    track_.TrackViewerStatistics({.fLossRate = 9.9f, .dwLoopDelay = 40, .dwJitter = 1});
    clock.Advance(1);
    track_.TrackViewerStatistics({.dwWidth = 4,
                                  .dwHeight = 3,
                                  .dwFrameRate = 25,
                                  .ullCodeRate = (1ull << 32) + 5,
                                  .fLossRate = 1,
                                  .dwJitter = 2});
    EXPECT_THAT(lines_, ElementsAre(R"(22002["-","1","0","0","0","0","0","0","0","0","0","0"])",
                                    R"(22002["-","4","3","25","5","9","40","2","0","0","500","5"])"));
}

TEST_F(EventTrack, SamplesFromSeveralThreadsAllCount) {
    test::FakeClock clock(0);
    // This sample is reported at once and opens the period, so the ones from the threads are
    // gathered and not written. The callback is thus not called from several threads, which
    // matters as lines_ has no lock.
    track_.TrackSharerStatistics({});
    lines_.clear();

    constexpr std::uint32_t kThreads = 4;
    constexpr std::uint32_t kSamples = 500;
    std::vector<std::jthread> threads;
    for (std::uint32_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // The jitters run from 0 to 1999 without repeats, so the highest, 1999, shows up in
            // the line whichever thread finishes last.
            for (std::uint32_t i = 0; i < kSamples; ++i)
                track_.TrackSharerStatistics({.fLossRate = 3, .dwJitter = t * kSamples + i});
        });
    }
    // Destroying the threads joins them, so the samples are all in before the clock moves.
    threads.clear();
    clock.Advance(10001);
    track_.TrackSharerStatistics({.fLossRate = 3});
    EXPECT_THAT(lines_, ElementsAre(R"(22001["-","0","0","0","0","3","0","1999","0","0","0","3"])"));
}

}  // namespace
