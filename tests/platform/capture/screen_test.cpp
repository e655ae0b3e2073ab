#include <gmock/gmock.h>

#include <map>

#include "tests/platform/capture/running_capture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/trace_text.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace test {
namespace {

using testing::HasSubstr;

TEST(ScreenCapture, ShowsEachChangeAtOnceWhateverTheServerLacks) {
    for (const std::vector<std::string>& missing :
         {std::vector<std::string>{}, {"MIT-SHM"}, {"DAMAGE", "Composite", "RANDR"}}) {
        SCOPED_TRACE(testing::PrintToString(missing));
        const FakeClock clock(0);
        const Xvfb xvfb({.without_extensions = missing});
        XClient client;
        Picture expected = Picture::Pattern(640, 480);
        client.Paint(client.root(), expected);
        const RunningCapture capture;
        EXPECT_EQ(Difference(capture.Take(), expected), "");

        for (const x11::Rect& area : {x11::Rect{0, 0, 1, 1}, {630, 479, 10, 1}, {100, 200, 30, 40}}) {
            client.Fill(client.root(), area, 0xFF0000);
            expected.Paste(Picture::Solid(area.width, area.height, 0xFF0000), area.x, area.y);
            EXPECT_EQ(Difference(capture.Take(), expected), "");
        }
    }
}

TEST(ScreenCapture, FetchesAStillScreenOnceASecond) {
    FakeClock clock(0xFFFFFF00);
    const Xvfb xvfb;
    const RunningCapture capture;

    // The mark lasts for as long as its row is not fetched again.
    const_cast<std::uint8_t*>(CapMgr_CaptureScreenBuffer(capture.id).pScreenData)[0] = 0x55;
    clock.Advance(999);
    xvfb.Run({"xdotool", "mousemove", "1", "1"});
    EXPECT_EQ(capture.Take().at(0, 0), 0x55u);
    clock.Advance(1);
    EXPECT_EQ(Difference(capture.Take(), Picture::Solid(640, 480, 0)), "") << "nor is the cursor in it";
}

TEST(ScreenCapture, ScalingKeepsEveryThinLineAndFollowsSmallChanges) {
    const FakeClock clock(0);
    const Xvfb xvfb({.width = 601, .height = 301});
    XClient client;
    const RunningCapture capture({.width = 201, .height = 101});
    EXPECT_EQ(Difference(capture.Take(), Picture::Solid(200, 100, 0)), "");

    for (const int at : {0, 1, 2, 150, 151, 152, 300}) {
        client.Fill(client.root(), {0, at, 601, 1}, 0xFFFFFF);
        const Picture picture = capture.Take();
        Colour ink = 0;
        for (int y = 0; y < picture.height; ++y) {
            ink += picture.at(199, y) & 0xFF;
        }
        EXPECT_NEAR(ink, 255.0 / 3, 2) << "line " << at;
        client.Fill(client.root(), {0, at, 601, 1}, 0);
    }
    client.Fill(client.root(), {0, 0, 601, 301}, 0xFF01FE);
    EXPECT_EQ(Difference(capture.Take(), Picture::Solid(200, 100, 0xFF01FE)), "");
}

// Keeps each picture that a capture gives, and checks that an older one, brought up to date by the rows that
// the capture names for it, becomes the newest.
class ChangedRows {
public:
    explicit ChangedRows(const RunningCapture& capture) : capture_(capture) {}

    std::uint32_t Take() {
        const Picture now = capture_.Take();
        const std::uint32_t number = CapMgr_GetPictureChange(capture_.id, 0).dwPicture;
        EXPECT_NE(number, 0u);
        for (const auto& [since, earlier] : taken_) {
            const CapMgrPictureChange change = CapMgr_GetPictureChange(capture_.id, since);
            EXPECT_EQ(change.dwPicture, number);
            const auto first = static_cast<int>(change.dwFirstRow),
                       count = static_cast<int>(change.dwRowCount);
            EXPECT_LE(first + count, now.height);
            Picture patched = earlier;
            patched.Paste(now.Crop({0, first, now.width, count}), 0, first);
            EXPECT_EQ(Difference(patched, now), "") << "since picture " << since << " of " << number;
        }
        taken_[number] = now;
        return number;
    }

private:
    const RunningCapture& capture_;
    std::map<std::uint32_t, Picture> taken_;
};

TEST(ScreenCapture, NamesTheRowsInWhichThePictureDiffersFromAnEarlierOne) {
    struct Case {
        std::vector<std::string> missing;
        CaptureOptions options;
    };
    for (const Case& test : {Case{}, Case{{"DAMAGE"}}, Case{{}, {.width = 211, .height = 161}}}) {
        SCOPED_TRACE(testing::PrintToString(test.missing) + " " + std::to_string(test.options.width));
        FakeClock clock(0);
        const Xvfb xvfb({.without_extensions = test.missing});
        XClient client;
        client.Paint(client.root(), Picture::Pattern(640, 480));
        const RunningCapture capture(test.options);
        ChangedRows rows(capture);
        const std::uint32_t first = rows.Take();
        if (test.missing.empty()) {
            EXPECT_EQ(rows.Take(), first) << "a still screen keeps its number";
        }

        for (const x11::Rect& area :
             {x11::Rect{0, 0, 1, 1}, {630, 479, 10, 1}, {100, 200, 30, 40}, {5, 7, 1, 2}}) {
            client.Fill(client.root(), area, 0xFF0000);
            rows.Take();
        }
        clock.Advance(1000);
        rows.Take();
        const auto height = static_cast<std::uint32_t>(capture.Take().height);
        EXPECT_EQ(CapMgr_GetPictureChange(capture.id, 0).dwRowCount, height) << "all of it, since none";
    }
    EXPECT_EQ(CapMgr_GetPictureChange(0, 0).dwPicture, 0u);
}

TEST(ScreenCapture, SaysWhyItCannotStart) {
    const TraceText trace;
    const std::uint32_t id = CapMgr_GenerateCaptureIndex();
    CapMgrMonitorInfo info;
    EXPECT_EQ(CapMgr_GetMonitorCount(), 0u);
    EXPECT_FALSE(CapMgr_GetMonitorInfo(0, &info));
    EXPECT_EQ(CapMgr_StartCapture(id, 0, 0, 0, 0, 0), CAPMGR_ERR_DISPLAY);

    const Xvfb xvfb({.without_extensions = {"Composite"}});
    EXPECT_EQ(CapMgr_GetMonitorCount(), 1u);
    EXPECT_EQ(CapMgr_StartCapture(id, 1, 0, 0, 0, 0), CAPMGR_ERR_MONITOR);
    EXPECT_EQ(CapMgr_StartCapture(id, 0, 0, CAPMGR_SHARE_APP, 0, 0), CAPMGR_ERR_UNSUPPORTED);
    CapMgr_SetCaptureFrameSize(id, 1, 100);
    EXPECT_EQ(CapMgr_StartCapture(id, 0, 0, 0, 0, 0), CAPMGR_ERR_SIZE);
    EXPECT_EQ(CapMgr_CaptureScreenBuffer(id).pScreenData, nullptr);
    EXPECT_THAT(trace.Read(), AllOf(HasSubstr("display cannot be opened"), HasSubstr("no monitor 1")));

    EXPECT_TRUE(CapMgr_StopCapture(id, 1));
    EXPECT_EQ(CapMgr_StartCapture(id, 0, 0, 0, 0, 0), CAPMGR_ERR_ID);
    EXPECT_FALSE(CapMgr_StopCapture(id + 1, 1));
}

TEST(ScreenCapture, GivesNoPictureWhileTheMonitorOrTheDisplayIsGone) {
    const TraceText trace;
    Xvfb xvfb;
    const RunningCapture capture;
    capture.Take();
    const std::uint32_t before = CapMgr_GetPictureChange(capture.id, 0).dwPicture;
    xvfb.SetResolution(320, 240);
    EXPECT_EQ(capture.Take().width, 0);
    EXPECT_EQ(CapMgr_GetPictureChange(capture.id, before).dwPicture, 0u);
    xvfb.SetResolution(640, 480);
    EXPECT_EQ(capture.Take().width, 640);
    EXPECT_EQ(CapMgr_GetPictureChange(capture.id, before).dwRowCount, 480u)
        << "what came meanwhile is not known";

    xvfb.Kill();
    EXPECT_EQ(capture.Take().width, 0);
    EXPECT_THAT(trace.Read(), HasSubstr("the display has gone"));
}

TEST(ScreenCapture, GivesNoPictureRatherThanAWindowItCannotLeaveOut) {
    const Xvfb xvfb({.without_extensions = {"Composite"}});
    XClient client;
    const RunningCapture capture;
    const xcb_window_t window = client.CreateWindow({});
    CapMgr_SetExcludeWnd(capture.id, window, CAPMGR_IGNORED_ADD);
    EXPECT_EQ(capture.Take().width, 0);
    client.Destroy(window);
    EXPECT_EQ(capture.Take().width, 640);
}

TEST(CaptureRate, StaysWithinOneAndTheMaximum) {
    const std::uint32_t id = CapMgr_GenerateCaptureIndex();
    CapMgr_SetMaxFrameRate(id, 12);
    EXPECT_EQ(CapMgr_GetCurFrameRate(id), 12u);
    for (const auto& [wanted, current] : {std::pair{30u, 12u}, {7u, 7u}, {0u, 1u}}) {
        CapMgr_UpdateFrameRate(id, wanted);
        EXPECT_EQ(CapMgr_GetCurFrameRate(id), current);
    }
    CapMgr_StopCapture(id, 1);
    EXPECT_EQ(CapMgr_GetCurFrameRate(id), 1u);
}

}  // namespace
}  // namespace test
