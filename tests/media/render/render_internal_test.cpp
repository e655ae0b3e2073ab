/*
 * Checks the renderer that draws frames into an X window through the QOR_V engine. The fixture
 * starts a virtual X server, opens a client with a 160 x 120 window and reads the window's pixels
 * back to see what was really shown. Render sends a frame without a cursor, which appears only
 * while a window is attached. Paint settings are shared through the CSsSetting instance, where the
 * tests also look up the scale and offsets in use. The wrapped start call lets a test refuse a
 * start and remember the handle concerned.
 */
#include "media/render/render_internal.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "component/services/setting.h"
#include "media/render/cursor_bitmap.h"
#include "platform/video/capture.h"
#include "platform/video/engine.h"
#include "platform/video/render.h"
#include "tests/media/render/test_frame.h"
#include "tests/support/image_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace {
bool refuse_start = false;
QOR_V_Handle last_started = nullptr;
}  // namespace

// Needs the linker's --wrap option for QOR_V_Render_Start, which sends the renderer's calls to the
// __wrap_ function and makes the engine's own reachable as __real_.
extern "C" QOR_V_Result __real_QOR_V_Render_Start(QOR_V_Handle render);
extern "C" QOR_V_Result __wrap_QOR_V_Render_Start(QOR_V_Handle render) {
    last_started = render;
    return refuse_start ? QOR_V_ERR_STATE : __real_QOR_V_Render_Start(render);
}

namespace {

using test::Picture;

class RenderInternal : public testing::Test {
protected:
    RenderInternal() {
        const QOR_V_EngineParams params;
        QOR_V_Engine_Init(&params);
        // The shared settings outlast a test, so what an earlier one set must be cleared before
        // the renderer starts.
        SetHostPaintProp({});
        render_.InitRender(nullptr, MAKELONG(1, 1));
    }

    static void SetHostPaintProp(SsPaintProp prop) {
        CSsSetting::GetInstance()->SetProp(SS_PROP_PAINT, &prop, sizeof prop);
    }
    static SsPaintInfo PaintInfo() { return CSsSetting::GetInstance()->GetPaintInfo(); }

    SsErrorCode Render(Picture picture) {
        SsBmpData frame = FrameOf(picture);
        return render_.RendeFrame(&frame, 0, nullptr);
    }

    const Picture picture_ = Picture::Pattern(160, 120);
    // Built in this order and destroyed in reverse: the server has to run before the client
    // connects, and the renderer must go while its window and server still exist.
    const test::Xvfb xvfb_;
    test::XClient client_;
    const xcb_window_t window_ = client_.CreateWindow({.bounds = {0, 0, 160, 120}, .colour = 0x0000FF});
    CSsRenderInternal render_;
};

// Set SS_WINDOW_PICTURE to a file name to look at the window.
TEST_F(RenderInternal, ShowsPictureAndCursorExactlyThenLetterboxedAfterEachResize) {
    ASSERT_EQ(render_.AttachWnd(window_), VC_OK);
    CSsCursorBitmap cursor;
    Picture with_cursor = picture_;
    cursor.DrawCursor(BytesOf(with_cursor), 160, 120, 160 * 4, 50, 60);
    with_cursor = Picture::FromBgrx(with_cursor.pixels.data(), 160, 120);
    const auto show = [&] {
        Picture picture = picture_;
        SsBmpData frame = FrameOf(picture);
        EXPECT_EQ(render_.RendeFrame(&frame, MAKELONG(50, 60), &cursor), VC_OK);
        EXPECT_EQ(picture, picture_) << "the cursor is taken out again";
        return client_.Read(window_);
    };
    EXPECT_EQ(Difference(show(), with_cursor), "");
    EXPECT_EQ(PaintInfo(), (SsPaintInfo{1, 0, 0}));

    client_.MoveResize(window_, {0, 0, 200, 120});
    // The height limits the scale to 1, which leaves bars of (200 - 160) / 2 = 20 columns.
    EXPECT_EQ(Difference(show(), Picture::Solid(200, 120, 0).Paste(with_cursor, 20, 0)), "");
    EXPECT_EQ(PaintInfo(), (SsPaintInfo{1, 20, 0}));

    client_.MoveResize(window_, {0, 0, 320, 300});
    const Picture doubled = show();
    // min(320 / 160, 300 / 120) = 2 makes the picture 240 rows high, with bars of (300 - 240) / 2
    // = 30. Its first and last rows hold no black, so the counts below find its exact edges.
    EXPECT_EQ(PaintInfo(), (SsPaintInfo{2, 0, 30}));
    EXPECT_EQ(render_.GetScaleFactor(), 2);
    EXPECT_EQ(doubled.Crop({0, 0, 320, 30}).Count(0) + doubled.Crop({0, 270, 320, 30}).Count(0), 320 * 60);
    EXPECT_EQ(doubled.Crop({0, 30, 320, 1}).Count(0) + doubled.Crop({0, 269, 320, 1}).Count(0), 0);
    if (const char* const path = std::getenv("SS_WINDOW_PICTURE")) doubled.SavePpm(path);
}

// Only the rows that change are scaled and drawn again; they must join the rest without a seam.
TEST_F(RenderInternal, AScaledPictureThatChangesInPartLooksAsThoughDrawnWhole) {
    Picture changed = picture_;
    changed.Paste(Picture::Solid(9, 5, 0xFFFFFF), 60, 70).Paste(Picture::Solid(160, 1, 0), 0, 31);
    for (const x11::Rect bounds : {x11::Rect{0, 0, 300, 250}, {0, 0, 70, 90}}) {
        client_.MoveResize(window_, bounds);
        render_.AttachWnd(window_);
        Render(picture_);
        Render(changed);

        const xcb_window_t fresh = client_.CreateWindow({.bounds = bounds.Moved(bounds.width + 10, 0)});
        // A renderer with no earlier picture has to draw all of it, which gives the reference for
        // the partial update.
        CSsRenderInternal whole;
        whole.InitRender(nullptr, MAKELONG(1, 1));
        whole.AttachWnd(fresh);
        SsBmpData frame = FrameOf(changed);
        whole.RendeFrame(&frame, 0, nullptr);
        EXPECT_EQ(Difference(client_.Read(window_), client_.Read(fresh)), "") << bounds.width;
        client_.Destroy(fresh);
    }
}

TEST_F(RenderInternal, PaintPropertiesReachALaterInstanceAndFollowTheHost) {
    const Picture large = Picture::Pattern(320, 240);
    const SsPaintProp unscaled{SS_PAINT_UNSCALED, 30, 10};
    SetHostPaintProp(unscaled);
    // Set before a window is attached, so the values must be kept until drawing starts: pixel (0,
    // 0) of the window then shows (30, 10) of the picture.
    render_.SetPaintProp(&unscaled);
    render_.AttachWnd(window_);
    Render(large);
    EXPECT_EQ(Difference(client_.Read(window_), large.Crop({30, 10, 160, 120})), "");

    // Only the shared settings change here; the next frame must pick them up without SetPaintProp,
    // giving 160 / 320 = 0.5.
    SetHostPaintProp({});
    Render(large);
    EXPECT_EQ(PaintInfo(), (SsPaintInfo{0.5F, 0, 0}));
}

TEST_F(RenderInternal, PicturesGoOnlyToTheWindowThatIsAttached) {
    // Without a window a frame returns VC_OK and yet counts as failed, hence the 2 below: this one
    // and the one after DetachWnd.
    EXPECT_EQ(Render(picture_), VC_OK);
    EXPECT_EQ(render_.AttachWnd(0), SS_ERR_INVALIDPARAM);
    render_.AttachWnd(window_);
    Render(picture_);
    render_.DetachWnd();
    const Picture other = Picture::Pattern(160, 120, 1);
    EXPECT_EQ(Render(other), VC_OK);
    EXPECT_EQ(render_.GetRenderFailed(), 2U);

    const xcb_window_t second = client_.CreateWindow({.bounds = {200, 0, 160, 120}});
    render_.AttachWnd(second);
    Render(other);
    EXPECT_EQ(Difference(client_.Read(second), other), "");
    EXPECT_EQ(Difference(client_.Read(window_), picture_), "");

    client_.Destroy(second);
    EXPECT_EQ(Render(picture_), SS_ERR_FAILED);
    render_.DetachWnd();
    EXPECT_EQ(render_.AttachWnd(second), SS_ERR_FAILED);
}

TEST_F(RenderInternal, AFailedStartLeavesNothingAndTheNextFrameTriesAgain) {
    refuse_start = true;
    EXPECT_EQ(render_.AttachWnd(window_), SS_ERR_FAILED);
    // The engine no longer knows the handle, which shows that the refused renderer was deleted.
    EXPECT_EQ(QOR_V_Render_Stop(last_started), QOR_V_ERR_HANDLE);
    // The window stays chosen after the failed attach, so a frame is enough to try the start
    // again.
    EXPECT_EQ(Render(picture_), VC_OK);
    EXPECT_EQ(render_.GetRenderFailed(), 1U);

    refuse_start = false;
    Render(picture_);
    EXPECT_EQ(Difference(client_.Read(window_), picture_), "");
    render_.UninitRender();
    EXPECT_EQ(QOR_V_Render_Stop(last_started), QOR_V_ERR_HANDLE);
}

TEST_F(RenderInternal, WindowsChangeWhileFramesAreDrawn) {
    const xcb_window_t second = client_.CreateWindow({.bounds = {200, 0, 160, 120}});
    const std::jthread task([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            EXPECT_EQ(Render(picture_), VC_OK);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (int round = 0; round < 12; ++round) {
        // Rounds 0, 3, 6 and 9 detach first; in the others the window is exchanged directly.
        // Waiting for a further success shows that drawing goes on after the change.
        if (round % 3 == 0) render_.DetachWnd();
        ASSERT_EQ(render_.AttachWnd(round % 2 ? window_ : second), VC_OK);
        const std::uint32_t drawn = render_.GetRenderSuccess();
        ASSERT_TRUE(test::WaitUntil([&] { return render_.GetRenderSuccess() > drawn; }));
    }
}

TEST_F(RenderInternal, PreviewsACameraWithoutOwningIt) {
    const test::TempDir dir;
    QOR_V_CameraInfo info;
    dir.File("white.y4m").copy(info.szCameraID, sizeof info.szCameraID - 1);
    // A file with a single white picture serves as the camera: luma 0xEB = 235, then two chroma
    // planes of 80 x 60, together 160 * 60 bytes, at the neutral 0x80.
    std::ofstream(info.szCameraID) << "YUV4MPEG2 W160 H120 F15:1 C420jpeg\nFRAME\n"
                                   << std::string(160 * 120, '\xEB') << std::string(160 * 60, '\x80');
    QOR_V_Handle camera = nullptr;
    ASSERT_EQ(QOR_V_Capture_Create(&camera, &info, 0), QOR_V_OK);
    const QOR_V_CaptureParams params{160, 120, 15};
    QOR_V_Capture_SetParams(camera, &params);
    ASSERT_EQ(QOR_V_Capture_Start(camera), QOR_V_OK);

    EXPECT_EQ(render_.SetQorCapHandle(nullptr), SS_ERR_INVALIDPARAM);
    render_.SetQorCapHandle(camera);
    EXPECT_EQ(render_.AttachWnd(window_), VC_OK);
    EXPECT_TRUE(test::WaitUntil([&] { return client_.Read(window_).Count(0xFFFFFF, 4) == 160 * 120; }));
    render_.UninitRender();
    // The delete can succeed only if UninitRender has left the camera alone.
    EXPECT_EQ(QOR_V_Capture_Delete(camera), QOR_V_OK);
}

TEST(RenderInternalSave, WritesTheFrameAsAnUprightBitmapFile) {
    const test::TempDir dir;
    const std::string path = dir.File("a.bmp");
    Picture picture = Picture::Pattern(37, 22);
    SsBmpData frame = FrameOf(picture);
    CSsRenderInternal render;
    ASSERT_EQ(render.OnSaveAsPic(path.c_str(), &frame), VC_OK);
    EXPECT_EQ(Difference(test::ReadImageFile(path), picture), "");
    EXPECT_EQ(test::ReadFile(path).size(), 54 + frame.size);

    EXPECT_EQ(render.OnSaveAsPic(path.c_str(), nullptr), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(render.OnSaveAsPic("/dev/full", &frame), SS_ERR_FILE);
    // One byte less than 37 * 22 * 4 = 3256 is too little for the picture, and the save is
    // refused.
    --frame.size;
    EXPECT_EQ(render.OnSaveAsPic(path.c_str(), &frame), SS_ERR_FILE);
}

}  // namespace
