/*
 * Exercises the GDI calls on memory contexts, on the screen and on windows, and compares the
 * outcome with pictures built by plain cropping and pasting. Most tests select a picture into a
 * Canvas, draw with the call under test, and read the pixels back through the context. The
 * expected pictures are computed independently, so clipping, row order and overlap are checked
 * pixel by pixel. Tests that need a display start their own X server, and two go on to check that
 * calls fail once the server or the window has gone.
 */
#include <gmock/gmock.h>

#include <climits>
#include <filesystem>

#include "platform/win32/gdi_handle.h"
#include "platform/win32/gdi_image.h"
#include "platform/win32/gdi_pixels.h"
#include "platform/win32/last_error.h"
#include "tests/support/image_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace {

using test::Picture;

// A positive height asks for rows from the bottom up, a negative one from the top down. The header
// fields not named are zero, which means uncompressed pixels.
BITMAPINFO Info(int width, int height) {
    return {{sizeof(BITMAPINFOHEADER), width, height, 1, 32}};
}

Picture Flipped(const Picture& picture) {
    Picture flipped = picture;
    for (int y = 0; y < picture.height; ++y) {
        flipped.Paste(picture.Crop({0, y, picture.width, 1}), 0, picture.height - 1 - y);
    }
    return flipped;
}

// A memory context that holds a picture.
struct Canvas {
    explicit Canvas(const Picture& picture)
        : bitmap(CreateBitmap(picture.width, picture.height, 1, 32, picture.pixels.data())) {
        // Both members exist by the time the body runs. As dc is declared last it is destroyed
        // first, so the context goes before the bitmap selected into it.
        SelectObject(dc.get(), bitmap.get());
    }

    Picture Read() const {
        const win32::Pixels pixels = win32::PixelsOf(dc.get());
        return Picture::FromBgrx(pixels.top_row, pixels.width, pixels.height, pixels.stride);
    }

    win32::UniqueBitmap bitmap;
    win32::UniqueMemoryDc dc{CreateCompatibleDC(nullptr)};
};

TEST(Gdi, BlitsAreClippedToBothSidesAndMayOverlap) {
    const Picture from = Picture::Pattern(40, 30, 1);
    const Picture to = Picture::Pattern(50, 20, 2);
    // The offsets cover a plain position, one cut at the left and top, one cut at the right and
    // bottom, one wholly outside, and small shifts down and up.
    for (const POINT at : {POINT{3, 2}, {-7, -5}, {45, 15}, {50, 0}, {0, 4}, {0, -4}}) {
        const Canvas source(from);
        const Canvas target(to);
        // The source is 40 by 30, so reading from x = 10 leaves 30 columns, and starting at y = -2
        // makes source row 0 land two rows lower. At (3, 2) the 30 by 30 crop thus goes to (3, 4).
        // A blit that hits nothing, as at (50, 0), must still succeed.
        ASSERT_TRUE(BitBlt(target.dc.get(), at.x, at.y, 99, 99, source.dc.get(), 10, -2, SRCCOPY));
        EXPECT_EQ(Difference(target.Read(), Picture(to).Paste(from.Crop({10, 0, 30, 30}), at.x, at.y + 2)),
                  "");

        // Source and target are one bitmap here. Shifting down by 4 and up by 4 need opposite row
        // orders, or rows would be overwritten before they are read; the expected picture pastes
        // from an untouched copy.
        ASSERT_TRUE(BitBlt(source.dc.get(), at.x, at.y, 40, 30, source.dc.get(), 0, 0, SRCCOPY));
        EXPECT_EQ(Difference(source.Read(), Picture(from).Paste(from, at.x, at.y)), "");
    }
    const Canvas canvas(to);
    // The right edge, INT_MAX + INT_MAX, does not fit in an int, so the call has to refuse instead
    // of wrapping round.
    EXPECT_FALSE(BitBlt(canvas.dc.get(), INT_MAX, 0, INT_MAX, 1, canvas.dc.get(), INT_MIN, 0, SRCCOPY));
}

TEST(Gdi, FillsAndStretchesOnlyTheirRectangle) {
    Picture stripes = Picture::Solid(40, 40, 0);
    // Even columns are red and odd ones black, so halving the width blends one of each into every
    // target pixel.
    for (int x = 0; x < 40; x += 2) {
        stripes.Paste(Picture::Solid(1, 40, 0xFF0000), x, 0);
    }
    const Canvas source(stripes);
    const Canvas target(Picture::Solid(30, 30, 0));
    const win32::UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    const RECT rect{-5, 10, 99, 99};
    ASSERT_TRUE(FillRect(target.dc.get(), &rect, brush.get()));
    SetStretchBltMode(target.dc.get(), HALFTONE);
    ASSERT_TRUE(StretchBlt(target.dc.get(), -4, 5, 20, 20, source.dc.get(), 0, 0, 40, 40, SRCCOPY));

    Picture expected = Picture::Solid(30, 30, 0);
    // The fill is cut to rows 10 to 29. The stretch starts at x = -4, so 16 of its 20 columns are
    // visible, in rows 5 to 24, and it is pasted second because it was drawn second. Half of 0xFF
    // is 127.5, hence 0x80 with a tolerance of 1.
    expected.Paste(Picture::Solid(30, 20, 0x010203), 0, 10).Paste(Picture::Solid(16, 20, 0x800000), 0, 5);
    EXPECT_EQ(Difference(target.Read(), expected, 1), "");
}

TEST(Gdi, RowsComeInTheOrderThatTheHeaderAsks) {
    const Picture picture = Picture::Pattern(33, 21);
    const Canvas source(picture);
    BITMAPINFO bottom_up = Info(33, 21);
    BITMAPINFO top_down = Info(33, -21);
    void* bits = nullptr;
    const win32::UniqueBitmap section(
        CreateDIBSection(nullptr, &bottom_up, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win32::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    SelectObject(dc.get(), section.get());
    ASSERT_TRUE(BitBlt(dc.get(), 0, 0, 33, 21, source.dc.get(), 0, 0, SRCCOPY));
    // Through the context the section looks upright, but its memory starts with the bottom row, so
    // reading the bits from the top gives the picture flipped.
    EXPECT_EQ(Difference(Picture::FromBgrx(bits, 33, 21), Flipped(picture)), "");

    Picture read = Picture::Solid(33, 21, 0);
    // Asking for 99 rows yields the 21 that exist, turned to the order of the header passed in and
    // not that of the section.
    EXPECT_EQ(GetDIBits(dc.get(), section.get(), 0, 99, read.pixels.data(), &top_down, DIB_RGB_COLORS), 21);
    EXPECT_EQ(Difference(read, picture), "");
    EXPECT_EQ(GetDIBits(dc.get(), source.bitmap.get(), 0, 21, read.pixels.data(), &bottom_up, DIB_RGB_COLORS),
              21);
    EXPECT_EQ(Difference(read, Flipped(picture)), "");

    // Without a buffer the call is a query that fills in the header; it must keep the negative
    // height, or a caller reusing the header would get its rows the other way up.
    EXPECT_NE(GetDIBits(dc.get(), section.get(), 0, 1, nullptr, &top_down, DIB_RGB_COLORS), 0);
    EXPECT_EQ(top_down.bmiHeader.biHeight, -21);
    // A header of width 32 for a bitmap of width 33 is refused, not cropped.
    BITMAPINFO narrower = Info(32, -21);
    EXPECT_EQ(GetDIBits(dc.get(), section.get(), 0, 21, read.pixels.data(), &narrower, DIB_RGB_COLORS), 0);
}

TEST(Gdi, AMaskHasRowsOfWholeWords) {
    const BYTE bits[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // 17 pixels of one bit need 3 bytes, rounded up to whole 16-bit words: 4 bytes a row and 8 for
    // both rows, which is also all that a request for 99 bytes may return.
    const win32::UniqueBitmap mask(CreateBitmap(17, 2, 1, 1, bits));
    BITMAP info;
    ASSERT_NE(GetObjectA(mask.get(), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidthBytes, 4);
    BYTE read[8] = {};
    EXPECT_EQ(GetBitmapBits(mask.get(), 99, read), 8);
    EXPECT_THAT(read, testing::ElementsAreArray(bits));
}

TEST(Gdi, StaleHandlesFailAndASelectedBitmapOutlivesItsHandle) {
    const std::size_t handles = win32::CountGdiHandles();
    Canvas canvas(Picture::Pattern(8, 8));
    // The raw handles are kept because the owners give up theirs on reset, and the stale values
    // are needed afterwards.
    const HBITMAP bitmap = canvas.bitmap.get();
    const HDC dc = canvas.dc.get();
    canvas.bitmap.reset();
    EXPECT_EQ(Difference(canvas.Read(), Picture::Pattern(8, 8)), "");
    EXPECT_FALSE(DeleteObject(bitmap));
    // A context is not an object for DeleteObject; the refusal leaves it alive, and the reset
    // below still has to release it.
    EXPECT_FALSE(DeleteObject(dc));

    canvas.dc.reset();
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetDC(0), nullptr) << "there is no display";
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 40000, 1), nullptr);
    // The count returns to its start only if the bitmap that outlived its handle went together
    // with the context.
    EXPECT_EQ(win32::CountGdiHandles(), handles);
}

TEST(Gdi, TheScreenContextReadsThePrimaryMonitor) {
    test::Xvfb xvfb;
    test::XClient client;
    // The first monitor listed is the primary one, and it does not start at the origin, so the
    // screen context's (0, 0) is (300, 100) on the desktop. The window at (310, 120) therefore
    // shows up at (10, 20).
    xvfb.SetMonitors({{300, 100, 340, 200}, {0, 0, 300, 480}});
    const Picture desktop = Picture::Pattern(640, 480);
    client.Paint(client.root(), desktop);
    client.CreateWindow({.bounds = {310, 120, 20, 10}, .colour = 0xFF00FF});

    const auto screen = win32::AcquireDc(0);
    EXPECT_EQ(GetDeviceCaps(screen.get(), HORZRES), 340);
    EXPECT_EQ(GetDeviceCaps(screen.get(), VERTRES), 200);
    EXPECT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSX), 96);
    const Canvas shot(Picture::Solid(340, 200, 0));
    ASSERT_TRUE(BitBlt(shot.dc.get(), 0, 0, 340, 200, screen.get(), 0, 0, SRCCOPY | CAPTUREBLT));
    Picture expected = desktop.Crop({300, 100, 340, 200});
    EXPECT_EQ(Difference(shot.Read(), expected.Paste(Picture::Solid(20, 10, 0xFF00FF), 10, 20)), "");

    xvfb.Kill();
    EXPECT_FALSE(BitBlt(shot.dc.get(), 0, 0, 340, 200, screen.get(), 0, 0, SRCCOPY));
}

TEST(Gdi, AWindowContextDrawsIntoTheWindowWhileItLives) {
    const test::Xvfb xvfb;
    test::XClient client;
    const xcb_window_t window = client.CreateWindow({.bounds = {30, 40, 100, 60}});
    const Picture picture = Picture::Pattern(120, 40);
    const Canvas source(picture);
    const auto dc = win32::AcquireDc(window);
    // The picture is 120 wide but the window only 100, so from x = 5 on 95 columns are visible and
    // the rest is cut off.
    ASSERT_TRUE(BitBlt(dc.get(), 5, 7, 120, 40, source.dc.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(Difference(client.Read(window), Picture::Solid(100, 60, 0).Paste(picture, 5, 7)), "");

    client.Destroy(window);
    EXPECT_FALSE(BitBlt(dc.get(), 0, 0, 120, 40, source.dc.get(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetDC(window), nullptr);
}

TEST(Gdi, SavesImagesByTheirExtension) {
    const test::TempDir dir;
    const Picture picture = Picture::Pattern(67, 45);
    const Canvas canvas(picture);
    const struct {
        const char* name;
        const char* magic;
        double least_psnr;
    } kFiles[] = {{"a.png", "\x89PNG", 999}, {"a.b.BMP", "BM", 999}, {"a.jpg", "\xFF\xD8", 35}};
    for (const auto& file : kFiles) {
        ASSERT_TRUE(win32::SaveImage(canvas.bitmap.get(), dir.File(file.name).c_str()));
        EXPECT_THAT(test::ReadFile(dir.File(file.name)), testing::StartsWith(file.magic));
        EXPECT_GT(Psnr(test::ReadImageFile(dir.File(file.name)), picture), file.least_psnr) << file.name;
    }

    // Opening /dev/full works but writing to it fails for lack of space, so this name tests errors
    // that come up only while the data is written.
    std::filesystem::create_symlink("/dev/full", dir.File("full.png"));
    for (const char* name : {"a.xyz", "png", "missing/a.png", "full.png"}) {
        EXPECT_FALSE(win32::SaveImage(canvas.bitmap.get(), dir.File(name).c_str())) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.xyz")));
}

}  // namespace
