#include <gmock/gmock.h>

#include <thread>

#include "component/services/setting.h"
#include "platform/capture/capture_manager.h"
#include "platform/win32/machine.h"
#include "tests/media/capture/screen_share.h"
#include "tests/support/trace_text.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace {
bool parallel_mode = false;
int unlock_count = 0;
}  // namespace

extern "C" bool __real_CapMgr_IsSerialCapMode(std::uint32_t id);
extern "C" bool __wrap_CapMgr_IsSerialCapMode(std::uint32_t id) {
    return !parallel_mode && __real_CapMgr_IsSerialCapMode(id);
}
extern "C" void __wrap_CapMgr_UnlockScreenBuffer(std::uint32_t) {
    ++unlock_count;
}

namespace test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class CapInternal : public testing::Test {
protected:
    ~CapInternal() override {
        CSsCapture::m_gdwShareStrategy = SS_STRATEGY_CLARITY;
        parallel_mode = false;
        Set(SS_PROP_CAPTURE_TYPE, SC_CAPTURE_GDI);
        Set(SS_PROP_REGION_COLOR, SsRegionColor{SS_REGION_SHADOW});
        win32::SetMachine(real_machine_);
    }

    template <class Value>
    static void Set(SsPropId id, const Value& value) {
        EXPECT_EQ(CSsSetting::GetInstance()->SetProp(id, &value, sizeof value), VC_OK);
    }

private:
    const win32::Machine real_machine_ = win32::GetMachine();
};

TEST_F(CapInternal, DeliversAnOddScreenExactlyLessItsLastRowAndColumn) {
    const Xvfb xvfb({.width = 1365, .height = 767});
    XClient client;
    const Picture pattern = Picture::Pattern(1365, 767);
    client.Paint(client.root(), pattern);

    ScreenShare share;
    EXPECT_EQ(share.info.uiBmpWidth, 1364u);
    EXPECT_EQ(share.info.uiBmpHeight, 766u);
    EXPECT_EQ(share.info.size, 5460u * 767);
    EXPECT_EQ(Difference(share.Take(), pattern.Crop({0, 0, 1364, 766})), "");
}

TEST_F(CapInternal, DeliversEachMonitorExactly) {
    const std::vector<x11::Rect> monitors = {{0, 0, 400, 500}, {401, 37, 320, 240}};
    const Xvfb xvfb({.width = 800, .height = 500});
    xvfb.SetMonitors(monitors);
    XClient client;
    for (std::uint32_t i = 0; i < monitors.size(); ++i) {
        ScreenShare share(i);
        for (const int seed : {1, 2}) {
            const Picture pattern = Picture::Pattern(800, 500, seed);
            client.Paint(client.root(), pattern);
            EXPECT_EQ(Difference(share.Take(), pattern.Crop(monitors[i])), "") << "monitor " << i;
        }
        std::int32_t left = -1, top = -1;
        EXPECT_EQ(CSsCapture::GetMonitorPosition(i, left, top), VC_OK);
        EXPECT_EQ(std::pair(left, top), std::pair(monitors[i].x, monitors[i].y));
    }
}

TEST_F(CapInternal, CopiesOnlyWhatChangedYetEverySlotShowsTheScreen) {
    const Xvfb xvfb;
    XClient client;
    Picture expected = Picture::Pattern(640, 480);
    client.Paint(client.root(), expected);
    ScreenShare share;
    const auto each_slot_shows_it = [&](const char* when) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Difference(share.Take(), expected), "") << when << ", picture " << i;
        }
    };
    each_slot_shows_it("still");
    for (const x11::Rect& area : {x11::Rect{0, 0, 640, 1}, {10, 479, 5, 1}, {200, 100, 50, 60}}) {
        client.Fill(client.root(), area, 0x00FF00);
        expected.Paste(Picture::Solid(area.width, area.height, 0x00FF00), area.x, area.y);
        each_slot_shows_it("after a change");
    }

    // Shaped anew, the frame buffer keeps its memory, which may now hold anything.
    share.buffer.InitBuffer(nullptr, nullptr, &share.info);
    for (int i = 0; i < 3; ++i) {
        SsBmpData* slot = share.buffer.GetFrameToInsert();
        std::fill_n(slot->pBuffer, slot->size, 0x77);
        share.buffer.SetFrameReady(slot);
    }
    each_slot_shows_it("in a frame buffer shaped anew");
}

TEST_F(CapInternal, ScalesForSmoothness) {
    const Xvfb xvfb({.width = 1920, .height = 1080});
    XClient client;
    client.Paint(client.root(), Picture::Pattern(1920, 1080));
    CSsCapture::m_gdwShareStrategy = SS_STRATEGY_SMOOTHNESS;

    ScreenShare share;
    EXPECT_GT(Psnr(share.Take(), Picture::Pattern(1280, 720)), 35);
    double x = 0, y = 0;
    share.capture.GetScaleFactor(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(1.5, 1.5));
}

TEST_F(CapInternal, AMissingMonitorHasNoSizeAndDoesNotStart) {
    const TraceText trace;
    EXPECT_EQ(ScreenShare().start_result, SS_ERR_CAPTURE_BASE + CAPMGR_ERR_DISPLAY);

    const Xvfb xvfb;
    ScreenShare share(3);
    EXPECT_EQ(share.info.size, 0u);
    EXPECT_EQ(share.capture.GetMonitorWidth(), 0u);
    EXPECT_EQ(share.start_result, SS_ERR_CAPTURE_BASE + CAPMGR_ERR_MONITOR);
    EXPECT_EQ(share.capture.CapFrame(), SS_ERR_INVALIDPARAM);
    double x = 7, y = 7;
    share.capture.GetScaleFactor(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_THAT(trace.Read(), AllOf(HasSubstr("the display cannot be opened"), HasSubstr("no monitor 3"),
                                    HasSubstr("CapFrame() NULL pBuffer.")));
}

TEST_F(CapInternal, MarksNothingReadyWithoutAWholePicture) {
    const TraceText trace;
    Xvfb xvfb;
    ScreenShare rectangle(0, SS_SHARE_TYPE_RECT);
    ScreenShare cramped;
    --cramped.info.size;
    cramped.buffer.InitBuffer(nullptr, nullptr, &cramped.info);
    ScreenShare orphan;
    for (ScreenShare* share : {&rectangle, &cramped, &orphan}) {
        if (share == &orphan) xvfb.Kill();
        EXPECT_EQ(share->capture.CapFrame(), SS_ERR_NOPICTURE);
        EXPECT_EQ(share->buffer.GetFrameToHandle(), nullptr);
    }
    EXPECT_THAT(trace.Read(), AllOf(HasSubstr("Invalid Sharing Type"), HasSubstr("does not fit"),
                                    HasSubstr("the display has gone"), HasSubstr("pScreenData is null")));
}

TEST_F(CapInternal, UnlocksEachPictureOfAParallelManager) {
    Xvfb xvfb;
    ScreenShare share;
    unlock_count = 0;
    share.Take();
    parallel_mode = true;
    share.Take();
    EXPECT_EQ(unlock_count, 1);
    xvfb.Kill();
    share.capture.CapFrame();
    EXPECT_EQ(unlock_count, 1);
}

TEST_F(CapInternal, MovesToAnotherMonitorAndStopsWhilePicturesAreTaken) {
    const Xvfb xvfb;
    xvfb.SetMonitors({{0, 0, 320, 480}, {320, 0, 320, 480}});
    Set(SS_PROP_REGION_COLOR, SsRegionColor{SS_REGION_SHADOW, 0, 0x0000FF});
    XClient client;
    const xcb_window_t window = client.CreateWindow({.bounds = {330, 20, 30, 40}, .has_background = false});
    ScreenShare share(0, SS_SHARE_TYPE_APP);
    const std::uint32_t first_id = share.capture.GetCaptureID();
    EXPECT_EQ(share.capture.ResetCap(0), VC_OK);
    EXPECT_EQ(share.capture.GetCaptureID(), first_id);

    {
        const std::jthread encoder([&](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                share.capture.CapFrame();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        for (const std::uint32_t monitor : {1, 0, 1, 0, 1}) {
            EXPECT_EQ(share.capture.ResetCap(monitor), VC_OK);
        }
    }
    CapMgr_SetSharedAppWnd(share.capture.GetCaptureID(), window, 1);
    EXPECT_EQ(
        Difference(share.Take(), Picture::Solid(320, 480, 0).Paste(Picture::Solid(30, 40, 0xFF0000), 10, 20)),
        "");
}

TEST_F(CapInternal, ChoosesTheMethodBySystemAdaptersAndWish) {
    const struct {
        win32::Machine machine;
        SsCaptureType wish;
        SsCaptureType method;
    } cases[] = {
        {{}, SC_CAPTURE_GDI, SC_CAPTURE_MAGEX},
        {{}, SC_CAPTURE_GDIEX, SC_CAPTURE_GDIEX},
        {{.graphics_adapters = {"NVIDIA"}}, SC_CAPTURE_GDI, SC_CAPTURE_MAGEX},
        {{.graphics_adapters = {"Intel", "NVIDIA"}}, SC_CAPTURE_GDI, SC_CAPTURE_MAGEX},
        {{.graphics_adapters = {"AMD", "Intel"}}, SC_CAPTURE_MAGEX, SC_CAPTURE_GDIEX},
        {{.minor_version = 1}, SC_CAPTURE_GDI, SC_CAPTURE_GDIEX},
        {{.major_version = 6, .minor_version = 1}, SC_CAPTURE_GDI, SC_CAPTURE_GDIEX},
    };
    const Xvfb xvfb;
    CSsCapInternal capture;
    for (const auto& test : cases) {
        win32::SetMachine(test.machine);
        Set(SS_PROP_CAPTURE_TYPE, test.wish);
        capture.RefreshCapType();
        EXPECT_EQ(capture.GetCapType(), test.method) << "case " << &test - cases;
    }

    XClient compositing_manager;
    const x11::Connection& display = compositing_manager.display();
    xcb_set_selection_owner(display.get(), compositing_manager.CreateWindow({}),
                            display.Atom("_NET_WM_CM_S0"), XCB_CURRENT_TIME);
    display.Sync();
    capture.RefreshCapType();
    EXPECT_EQ(capture.GetCapType(), SC_CAPTURE_GDI);
}

struct SizeCase {
    SsShareStrategy strategy;
    std::uint32_t width, height;
    std::tuple<std::uint32_t, std::uint32_t, bool> fitted;
};

// The processor is judged once per process, so this runs in one of its own.
[[noreturn]] void CheckSizesAndExit(std::size_t cores, const std::vector<SizeCase>& cases) {
    win32::SetMachine({.core_masks = std::vector<std::uint64_t>(cores, 1)});
    int failures = 0;
    for (const SizeCase& test : cases) {
        CSsCapture::m_gdwShareStrategy = test.strategy;
        auto fitted = std::tuple(0u, 0u, true);
        CSsCapture::CalcCapSize(test.width, test.height, get<0>(fitted), get<1>(fitted), &get<2>(fitted));
        if (fitted == test.fitted) continue;
        std::cerr << test.width << "x" << test.height << " gave " << testing::PrintToString(fitted) << "\n";
        ++failures;
    }
    std::_Exit(failures);
}

TEST(CapSize, FitsTheLimitOfStrategyAndProcessor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<SizeCase> slow = {
        {SS_STRATEGY_SMOOTHNESS, 1920, 1080, {1280, 720, false}},
        {SS_STRATEGY_SMOOTHNESS, 1280, 1024, {912, 720, false}},
        {SS_STRATEGY_SMOOTHNESS, 1024, 768, {1024, 768, false}},
        {SS_STRATEGY_CLARITY, 1920, 1200, {1728, 1080, true}},
        {SS_STRATEGY_CLARITY, 2560, 1440, {1920, 1080, true}},
        {SS_STRATEGY_CLARITY, 2560, 1080, {1920, 816, true}},
        {SS_STRATEGY_CLARITY, 1920, 1080, {1920, 1080, false}},
    };
    const std::vector<SizeCase> fast = {
        {SS_STRATEGY_CLARITY, 3840, 2160, {3840, 2160, false}},
        {SS_STRATEGY_CLARITY, 8000, 5000, {7680, 4800, false}},
    };
    EXPECT_EXIT(CheckSizesAndExit(2, slow), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(CheckSizesAndExit(8, fast), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace test
