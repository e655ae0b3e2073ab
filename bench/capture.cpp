// A 1080p picture from a virtual display into a frame slot, beside the two things that it is made of: a bare
// shared-memory grab and one copy. The times are wall time, and so include the X server's work.

#include <benchmark/benchmark.h>

#include "media/capture/cap_internal.h"
#include "media/frame_data.h"
#include "platform/capture/capture_manager.h"
#include "platform/x11/image.h"
#include "screenshare/properties.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"
#include "util/memory_copy.h"

namespace {

constexpr x11::Rect kScreen{0, 0, 1920, 1080};
constexpr x11::Rect kLetter{900, 500, 8, 16};
// An empty area makes Change return at once, so the unchanged runs time a capture with no drawing
// before it.
constexpr x11::Rect kNothing;

enum class Share { kDesktop, kScaled, kExcluding, kApplication };

// One window fills the screen, and a small one lies over it.
struct Desktop {
    // Not timed.
    void Change(benchmark::State& state, const x11::Rect& area) {
        // Leaves before the timer is touched, so that an unchanged run doesn't carry the cost of
        // pausing and resuming it.
        if (area.empty()) return;
        state.PauseTiming();
        // A new colour for each fill, since painting the same one again would leave the picture as
        // it was.
        client.Fill(window, area, ++colour);
        state.ResumeTiming();
    }

    // Declared first because members are built in this order: the display must exist before the
    // client connects, and the client before it makes the windows. Destruction runs the other way,
    // so the display goes last.
    const test::Xvfb xvfb{{.width = kScreen.width, .height = kScreen.height}};
    test::XClient client;
    const xcb_window_t window = client.CreateWindow({.bounds = kScreen});
    const xcb_window_t toolbar = client.CreateWindow({});
    test::Colour colour = 0;
};

void BareGrab(benchmark::State& state) {
    Desktop desktop;
    x11::Image image(desktop.client.display());
    image.Resize(kScreen.width, kScreen.height);
    // One grab before the loop keeps the first touch of the image's memory out of the times.
    image.Get(desktop.client.root(), 0, 0);
    for ([[maybe_unused]] auto iteration : state) {
        desktop.Change(state, kScreen);
        image.Get(desktop.client.root(), 0, 0);
    }
}

void OneCopy(benchmark::State& state) {
    // Filling both vectors writes to all their pages, so no page is first touched inside the loop.
    const std::vector<char> source(kScreen.width * kScreen.height * SS_BYTES_PER_PIXEL, 1);
    std::vector<char> slot(source.size());
    for ([[maybe_unused]] auto iteration : state) {
        MacroMemcpy(slot.data(), slot.size(), source.data(), source.size());
    }
}

void IntoSlot(benchmark::State& state, Share share, x11::Rect change) {
    Desktop desktop;
    // The strategy is a static member that outlives this run, so each run sets it, and a scaled
    // run can't leave its setting to the next.
    CSsCapture::m_gdwShareStrategy = share == Share::kScaled ? SS_STRATEGY_SMOOTHNESS : SS_STRATEGY_CLARITY;
    SsBmpData info;
    SsFrameBuffer::CSsFrameData buffer;
    CSsCapInternal capture;
    capture.Init(0, &info, share == Share::kApplication ? SS_SHARE_TYPE_APP : SS_SHARE_TYPE_DESKTOP);
    buffer.InitBuffer(nullptr, nullptr, &info);
    capture.StartCap(&buffer);
    // The window is named by the capture's ID, so this follows Init and StartCap.
    if (share == Share::kApplication) CapMgr_SetSharedAppWnd(capture.GetCaptureID(), desktop.window, 1);
    if (share == Share::kExcluding)
        CapMgr_SetExcludeWnd(capture.GetCaptureID(), desktop.toolbar, CAPMGR_IGNORED_ADD);

    const auto take = [&] {
        const bool taken = capture.CapFrame() == VC_OK;
        // Marks the frame handled at once, standing in for a consumer, even when the capture
        // failed.
        buffer.SetFrameHandled(buffer.GetFrameToHandle());
        return taken;
    };
    for (int slot = 0; slot < 3; ++slot) {
        take();  // the first touch of the memory is not what is measured
    }
    for ([[maybe_unused]] auto iteration : state) {
        // The drawing request is made with the timer stopped; only take() is timed.
        desktop.Change(state, change);
        if (!take()) {
            state.SkipWithError("no picture");
            // SkipWithError doesn't leave the loop by itself; breaking out still reaches Stop
            // below.
            break;
        }
    }
    capture.Stop();
}

void InWallTime(benchmark::internal::Benchmark* benchmark) {
    // Real time also decides how many iterations are run.
    benchmark->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BareGrab)->Apply(InWallTime);
BENCHMARK(OneCopy)->Apply(InWallTime);
BENCHMARK_CAPTURE(IntoSlot, changed, Share::kDesktop, kScreen)->Apply(InWallTime);
// Here 8 x 16 = 128 of the screen's 2,073,600 pixels change between captures.
BENCHMARK_CAPTURE(IntoSlot, typing, Share::kDesktop, kLetter)->Apply(InWallTime);
BENCHMARK_CAPTURE(IntoSlot, unchanged, Share::kDesktop, kNothing)->Apply(InWallTime);
BENCHMARK_CAPTURE(IntoSlot, changed_to_720p, Share::kScaled, kScreen)->Apply(InWallTime);
BENCHMARK_CAPTURE(IntoSlot, changed_excluding, Share::kExcluding, kScreen)->Apply(InWallTime);
BENCHMARK_CAPTURE(IntoSlot, changed_application, Share::kApplication, kScreen)->Apply(InWallTime);
BENCHMARK_CAPTURE(IntoSlot, unchanged_application, Share::kApplication, kNothing)->Apply(InWallTime);

}  // namespace
