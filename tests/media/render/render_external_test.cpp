/*
 * Checks the renderer that passes pictures to a host program instead of drawing them in a window.
 * Render feeds in a frame, Notify forwards the renderer's callback to on_picture_, and the tests
 * fetch the output with Lock, which holds a picture until GetUnlockRenderData, or with Get, which
 * takes no lock. Read turns the output format that comes back into a Picture, so that it can be
 * compared with what was sent. RenderFormat repeats its tests for five formats, while the
 * RenderExternal tests start from DIB. on_picture_ is static because the callback is a plain
 * function.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "media/render/cursor_bitmap.h"
#include "media/render/render.h"
#include "media/render/rgb_to_i420.h"
#include "platform/win32/gdi_handle.h"
#include "platform/win32/gdi_pixels.h"
#include "tests/media/render/test_frame.h"
#include "tests/support/image_file.h"
#include "tests/support/temp_dir.h"

namespace {

using test::Picture;

// Copies the bytes because a field may lie at an unaligned offset, such as the 32-bit number at
// byte 10 of a bitmap file.
template <class T>
T At(const void* base, std::size_t offset = 0) {
    T value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(base) + offset, sizeof value);
    return value;
}

// I420 bytes, one to a pixel of a single row, so that they compare like any picture.
Picture AsRow(const std::uint8_t* bytes, std::size_t size) {
    return {static_cast<int>(size), 1, {bytes, bytes + size}};
}

Picture ReadDc(const SsRenderData& data) {
    const SsRect rect = At<SsViewHeader>(data.pHeader).rcPicture;
    const win32::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    const win32::UniqueBitmap bitmap(CreateCompatibleBitmap(dc.get(), rect.right, rect.bottom));
    SelectObject(dc.get(), bitmap.get());
    EXPECT_TRUE(BitBlt(dc.get(), 0, 0, rect.right, rect.bottom, static_cast<HDC>(data.pData), 0, 0, SRCCOPY));
    return Picture::FromBgrx(win32::PixelsOf(dc.get()).top_row, rect.right, rect.bottom);
}

// As a host reads it.
Picture Read(const SsRenderData& data) {
    if (data.ucDataType == SS_RENDER_FORMAT_DC) return ReadDc(data);
    if (data.ucDataType == SS_RENDER_FORMAT_DDB) {
        const auto bitmap = At<BITMAP>(data.pData);
        return Picture::FromBgrx(bitmap.bmBits, bitmap.bmWidth, bitmap.bmHeight, bitmap.bmWidthBytes);
    }
    const auto size = At<SsPictureSize>(data.pHeader);
    const auto* const bytes = static_cast<const std::uint8_t*>(data.pData);
    if (data.ucDataType == SS_RENDER_FORMAT_YUV) return AsRow(bytes, I420Size(size.dwWidth, size.dwHeight));
    // A DIB starts with file headers whose number at byte 10 says where the pixels begin, 54 here;
    // RAW starts with the pixels.
    const std::size_t offset = data.ucDataType == SS_RENDER_FORMAT_DIB ? At<std::uint32_t>(bytes, 10) : 0;
    return Picture::FromBgrx(bytes + offset, size.dwWidth, size.dwHeight);
}

class RenderExternal : public testing::Test {
protected:
    RenderExternal() { Init(SS_RENDER_FORMAT_DIB); }
    // The callback may capture a test's locals by reference, so it must be gone before a late
    // notification or the next test could call it.
    ~RenderExternal() override { on_picture_ = nullptr; }

    // Stops the renderer first, so that a test can change the format of one that is already set
    // up.
    void Init(SsRenderFormat format) {
        render_->UninitRender();
        render_->InitRender(Notify, 0);
        render_->SetOutputFormat(format);
    }

    // picture is a local copy that dies on return, so what a test reads later must be the
    // renderer's own memory.
    SsErrorCode Render(Picture picture) {
        SsBmpData frame = FrameOf(picture);
        return render_->RendeFrame(&frame, 0, nullptr);
    }

    SsRenderData Lock() {
        SsRenderData data;
        EXPECT_EQ(render_->GetLockRenderData(&data), VC_OK);
        return data;
    }

    SsRenderData Get() {
        SsRenderData data;
        EXPECT_EQ(render_->GetRenderData(&data), VC_OK);
        return data;
    }

    static std::uint32_t Notify(std::uint32_t type, std::uint32_t sub_type, std::uint32_t, std::uint32_t,
                                const void* data, std::uint32_t length) {
        EXPECT_EQ(std::tuple(type, sub_type, length), std::tuple(10, 1, 16));
        if (on_picture_) on_picture_(At<SsRect>(data));
        return 0;
    }

    static inline std::function<void(SsRect)> on_picture_;
    std::shared_ptr<CSsRender> render_ = CSsRender::NewRender(0, SS_RENDER_KIND_ANNOTATION);
};

class RenderFormat : public RenderExternal, public testing::WithParamInterface<SsRenderFormat> {
protected:
    RenderFormat() { Init(GetParam()); }

    // What Read gives for it.
    static Picture Expected(Picture picture) {
        // YUV is expected to be what ConvertRgb32ToI420 makes of the same picture, so the colour
        // arithmetic itself is not tested here.
        if (GetParam() != SS_RENDER_FORMAT_YUV) return picture;
        std::vector<std::uint8_t> i420(I420Size(picture.width, picture.height));
        ConvertRgb32ToI420(BytesOf(picture), i420.data(), picture.width, picture.height);
        return AsRow(i420.data(), i420.size());
    }
};

INSTANTIATE_TEST_SUITE_P(All, RenderFormat,
                         testing::Values(SS_RENDER_FORMAT_DDB, SS_RENDER_FORMAT_DIB, SS_RENDER_FORMAT_DC,
                                         SS_RENDER_FORMAT_RAW, SS_RENDER_FORMAT_YUV));

TEST_P(RenderFormat, TheHostReadsEachPictureInsideItsNotification) {
    Picture sent;
    int notified = 0;
    // The count is checked without waiting, so the notification has to come before RendeFrame
    // returns, and locking and unlocking inside it must not block.
    on_picture_ = [&](SsRect rect) {
        ++notified;
        EXPECT_EQ(rect, (SsRect{0, 0, sent.width, sent.height}));
        const SsRenderData data = Lock();
        EXPECT_EQ(data.ucDataType, GetParam());
        EXPECT_EQ(Difference(Read(data), Expected(sent)), "");
        render_->GetUnlockRenderData();
    };
    // Covers an unchanged size, a swap of sides with the same 3072 pixels, a smaller picture and
    // odd sides. notified serves as the seed, so successive pictures differ.
    for (const SIZE size : {SIZE{64, 48}, {64, 48}, {48, 64}, {48, 30}, {33, 17}}) {
        sent = Picture::Pattern(size.cx, size.cy, notified);
        EXPECT_EQ(Render(sent), VC_OK);
    }
    EXPECT_EQ(notified, 5);
}

TEST_P(RenderFormat, TheHostOnlyEverSeesWholePicturesWhileFramesOfChangingSizeArrive) {
    const std::vector<Picture> frames = {Picture::Pattern(96, 64, 1), Picture::Pattern(96, 64, 2),
                                         Picture::Pattern(96, 64, 3), Picture::Pattern(51, 77, 4)};
    std::vector<Picture> whole;
    std::transform(frames.begin(), frames.end(), std::back_inserter(whole), Expected);
    // Gives the first Lock a picture before the thread has drawn one.
    Render(frames[0]);
    const std::jthread task([&](const std::stop_token& stop) {
        // Every fourth frame has another size, so the size keeps changing while a picture may be
        // locked.
        for (std::size_t i = 0; !stop.stop_requested(); ++i) {
            EXPECT_EQ(Render(frames[i % frames.size()]), VC_OK);
            std::this_thread::yield();
        }
    });
    for (int reads = 0; reads < 100 || render_->GetRenderSuccess() < 200; ++reads) {
        const SsRenderData data = Lock();
        // Neither a plain get nor frames that arrive during the yield may alter the locked
        // picture; a mixture of two would equal no entry of whole.
        Get();
        std::this_thread::yield();
        ASSERT_THAT(whole, testing::Contains(Read(data)));
        render_->GetUnlockRenderData();
    }
}

TEST_P(RenderFormat, ALockedPictureOutlastsFramesResizesAndTheStop) {
    const std::size_t handles = win32::CountGdiHandles();
    const Picture held = Picture::Pattern(40, 30);
    Render(held);
    const SsRenderData data = Lock();
    // Joining at once shows that frames, the resize and the stop do not wait for the lock, which
    // is still held.
    std::jthread([&] {
        render_->SetRenderSize(20, 20);
        for (const int width : {40, 40, 60}) {
            EXPECT_EQ(Render(Picture::Solid(width, 30, 0xFF)), VC_OK);
        }
        render_->UninitRender();
    }).join();
    EXPECT_EQ(Difference(Read(data), Expected(held)), "");

    // The unlock comes from a different thread than the lock, and after the stop it is what frees
    // the last GDI objects.
    std::jthread([&] { render_->GetUnlockRenderData(); }).join();
    EXPECT_EQ(win32::CountGdiHandles(), handles);
}

TEST_P(RenderFormat, ASaveSucceedsOnlyWithACompleteUprightFile) {
    const test::TempDir dir;
    const auto save = [&](const std::string& path) { return render_->OnSaveAsPic(path.c_str(), nullptr); };
    const std::string path = dir.File(GetParam() == SS_RENDER_FORMAT_DC ? "a.png" : "a.bmp");
    EXPECT_EQ(save(path), SS_ERR_FILE) << "no picture yet";
    EXPECT_EQ(render_->OnSaveAsPic(nullptr, nullptr), SS_ERR_INVALIDPARAM);

    const Picture picture = Picture::Pattern(37, 22);
    Render(picture);
    // /dev/full can be opened but refuses the data, which tests a failing write; the link gives it
    // a name ending in .bmp.
    std::filesystem::create_symlink("/dev/full", dir.File("full.bmp"));
    EXPECT_EQ(save(dir.File("full.bmp")), SS_ERR_FILE);
    EXPECT_EQ(save(dir.File("missing/a.bmp")), SS_ERR_FILE);
    // RAW and YUV cannot be saved. The comparison relies on the other three formats being numbered
    // before RAW.
    if (GetParam() >= SS_RENDER_FORMAT_RAW) {
        EXPECT_EQ(save(path), SS_ERR_FILE);
        EXPECT_FALSE(std::filesystem::exists(path));
        return;
    }
    ASSERT_EQ(save(path), VC_OK);
    EXPECT_EQ(Difference(test::ReadImageFile(path), picture), "");
}

TEST_F(RenderExternal, LockingAnewGivesTheNewestPictureAndTheUnlockReleasesTheEarlier) {
    for (int seed = 0; seed < 4; ++seed) {
        Render(Picture::Pattern(20, 20, seed));
        const SsRenderData data = Lock();
        // Drops the lock of the previous round, not the one just taken: in round 1 that releases
        // picture 0, and the two frames below must leave picture 1 alone.
        if (seed > 0) render_->GetUnlockRenderData();
        Render(Picture::Solid(20, 20, 0));
        Render(Picture::Solid(20, 20, 1));
        EXPECT_EQ(Difference(Read(data), Picture::Pattern(20, 20, seed)), "");
    }
}

TEST_F(RenderExternal, TheExplicitLockHoldsWhatAPlainGetReturns) {
    const Picture first = Picture::Pattern(20, 20, 1);
    const Picture second = Picture::Pattern(20, 20, 2);
    Render(first);
    EXPECT_EQ(render_->LockRenderData(SS_RENDER_LOCK), VC_OK);
    EXPECT_EQ(render_->LockRenderData(2), SS_ERR_INVALIDPARAM);
    // This does not undo the explicit lock, so Get keeps returning first after second has been
    // rendered.
    render_->GetUnlockRenderData();
    Render(second);
    EXPECT_EQ(Read(Get()), first);

    EXPECT_EQ(render_->LockRenderData(SS_RENDER_UNLOCK), VC_OK);
    const SsRenderData unlocked = Get();
    Render(Picture::Solid(99, 99, 0));
    EXPECT_EQ(Read(unlocked), second) << "a rebuild leaves no pointer dangling";
}

TEST_F(RenderExternal, APlainGetOutlastsANewViewSize) {
    Init(SS_RENDER_FORMAT_DDB);
    const Picture picture = Picture::Pattern(20, 20);
    Render(picture);
    const SsRenderData unlocked = Get();
    EXPECT_EQ(render_->SetRenderSize(10, 10), VC_OK);
    EXPECT_EQ(Read(unlocked), picture);
    // The stored picture is redrawn at the new size without another frame.
    EXPECT_EQ(Read(Get()).width, 10);
}

TEST_F(RenderExternal, TheDibIsABitmapFileToTheByte) {
    Render(Picture::Solid(3, 2, 0));
    // File size 78 is 54 + 3 * 2 * 4, and 0xFFFFFFFE is height -2, which means rows from the top
    // down. The bytes not listed are zero.
    const std::uint8_t kHeaders[54] = {'B', 'M', 78, 0, 0, 0, 0, 0,    0,    0,    54,   0, 0, 0,  40,
                                       0,   0,   0,  3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 32, 0};
    const SsRenderData data = Get();
    ASSERT_NE(data.pData, nullptr);
    EXPECT_EQ(std::memcmp(data.pData, kHeaders, sizeof kHeaders), 0);
}

TEST_F(RenderExternal, TheViewFitsThePictureIntoItsCornerOnTheBackground) {
    Init(SS_RENDER_FORMAT_DDB);
    Render(Picture::Solid(80, 40, 0x00FF00).Paste(Picture::Solid(40, 20, 0xFF0000), 40, 20));
    // COLORREF keeps red in its low byte and Picture keeps blue there, so this value must come out
    // as 0x0000FF.
    render_->SetBackground(RGB(0, 0, 255));
    EXPECT_EQ(render_->SetRenderSize(40, 50), VC_OK);
    // min(40 / 80, 50 / 40) = 0.5, so the picture takes the upper 40 x 20 and the background the
    // 30 rows below.
    EXPECT_EQ(render_->GetScaleFactor(), 0.5F);

    const SsRenderData data = Get();
    EXPECT_EQ(At<SsViewHeader>(data.pHeader).rcPicture, (SsRect{0, 0, 80, 40}));
    Picture expected = Picture::Solid(40, 50, 0x0000FF);
    expected.Paste(Picture::Solid(40, 20, 0x00FF00), 0, 0).Paste(Picture::Solid(20, 10, 0xFF0000), 20, 10);
    EXPECT_EQ(Difference(Read(data), expected, 2), "");
}

TEST_F(RenderExternal, TheCursorIsDrawnIntoTheCopyAtTheScaledPosition) {
    const Picture white = Picture::Solid(100, 50, 0xFFFFFF);
    const auto draw = [&](SsPictureSize screen, std::uint32_t position) {
        Picture picture = white;
        SsBmpData frame = FrameOf(picture);
        CSsCursorBitmap arrow;
        render_->SetScreenSize(screen);
        render_->RendeFrame(&frame, position, &arrow);
        EXPECT_EQ(picture, white);
        const Picture shown = Read(Get());
        // Index of the first black pixel, row * 100 + column, or 5000 if the arrow was not drawn.
        return std::find(shown.pixels.begin(), shown.pixels.end(), 0) - shown.pixels.begin();  // the tip
    };
    // Screen size 0 x 0 leaves the position unscaled. On a 200 x 200 screen (60, 20) becomes (60 *
    // 100 / 200, 20 * 50 / 200) = (30, 5), and 0xFFF0 reads as y = -16.
    EXPECT_EQ(draw({0, 0}, MAKELONG(60, 20)), 20 * 100 + 60);
    EXPECT_EQ(draw({200, 200}, MAKELONG(60, 20)), 5 * 100 + 30);
    EXPECT_EQ(draw({200, 200}, MAKELONG(60, 0xFFF0)), std::ssize(white.pixels)) << "above the screen";
}

TEST_F(RenderExternal, BadFramesAndFormatsAreRefusedAndCounted) {
    on_picture_ = [](SsRect) { ADD_FAILURE(); };
    Picture picture = Picture::Solid(4, 4, 0);
    std::vector<SsBmpData> frames(4, FrameOf(picture));
    // In turn: no pixels, no width, one byte too few, and sides whose byte count 2^31 * 2^31 * 4 =
    // 2^64 wraps to 0 in 64 bits.
    frames[0].pBuffer = nullptr;
    frames[1].uiBmpWidth = 0;
    frames[2].size -= 1;
    frames[3].uiBmpWidth = frames[3].uiBmpHeight = 1U << 31;
    for (SsBmpData& frame : frames) {
        EXPECT_EQ(render_->RendeFrame(&frame, 0, nullptr), SS_ERR_INVALIDPARAM);
    }
    EXPECT_EQ(render_->RendeFrame(nullptr, 0, nullptr), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(render_->GetRenderFailed(), 5U);
    EXPECT_EQ(Get().pData, nullptr);
    EXPECT_EQ(render_->GetLockRenderData(nullptr), SS_ERR_INVALIDPARAM);

    Init(SS_RENDER_FORMAT_DC);
    EXPECT_EQ(Render(Picture::Solid(40000, 1, 0)), SS_ERR_INVALIDPARAM) << "too wide for a bitmap";
    // An unknown format is not refused here but later, when a frame or a lock needs it.
    Init(static_cast<SsRenderFormat>(9));
    EXPECT_EQ(Render(picture), SS_ERR_INVALIDPARAM);
    SsRenderData data;
    EXPECT_EQ(render_->GetLockRenderData(&data), SS_ERR_NOTSUPPORT);
}

TEST(RenderFactory, ChoosesByTheHostAndTheKind) {
    for (const std::uint32_t dev_os : {MAKELONG(1, 3), MAKELONG(1, 4), MAKELONG(3, 1)}) {
        const auto render = CSsRender::NewRender(dev_os, SS_RENDER_KIND_VIEW);
        render->InitRender(nullptr, dev_os);
        SsRenderData data;
        render->GetRenderData(&data);
        EXPECT_EQ(data.ucDataType, SS_RENDER_FORMAT_DIB);
    }
    EXPECT_TRUE(CSsRender::NewRender(MAKELONG(4, 1), SS_RENDER_KIND_VIEW)->IsInternal());
    // For the same host value the kind alone decides between the two renderers.
    EXPECT_TRUE(CSsRender::NewRender(MAKELONG(1, 1), SS_RENDER_KIND_CAMERA_PREVIEW)->IsInternal());
    EXPECT_FALSE(CSsRender::NewRender(MAKELONG(1, 1), SS_RENDER_KIND_ANNOTATION)->IsInternal());
}

}  // namespace
