/*
 * Checks how a cursor is painted into a 32-bit picture and how the pixels it covered are put back.
 * Drawn works on a copy of the picture it gets, so a test can compare the result with the
 * untouched original. Two platform functions are replaced below: while file_cursor is null no
 * cursor file is found and the templates are drawn, and while it is set a 2 x 1 cursor is made
 * from its colours. Custom cursors go in through SsCursorImage::FromBits instead.
 */
#include "media/render/cursor_bitmap.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "platform/win32/cursor.h"
#include "platform/win32/gdi_pixels.h"
#include "tests/media/render/test_frame.h"

namespace {
// The colours of a 2 x 1 cursor that every cursor file holds, or null when there are no such files.
const std::uint32_t* file_cursor = nullptr;
}  // namespace

// These two take the place of the layer's in this program.
HCURSOR LoadCursorFromFileA(const char*) {
    return file_cursor ? LoadCursorA({}, IDC_ARROW) : nullptr;
}

// The handle is ignored. Both bitmaps are new on each call and belong to the caller, which the
// handle count in the last test checks.
BOOL GetIconInfo(HICON, ICONINFO* info) {
    *info = {FALSE, 1, 0, CreateBitmap(2, 1, 1, 1, nullptr), CreateBitmap(2, 1, 1, 32, file_cursor)};
    return TRUE;
}

namespace {

using test::Picture;
using testing::ElementsAre;

Picture Drawn(CSsCursorBitmap& cursor, Picture picture, int x, int y) {
    cursor.DrawCursor(BytesOf(picture), picture.width, picture.height, picture.width * 4, x, y);
    return picture;
}

// Colour cursors larger than any frame here, so that they reach over all four edges at once.
std::vector<SsCursorImage> LargeColourCursors() {
    // With the hot spot at (20, 15), drawing at x = 0 spans columns -20 to 19 and at x = 19
    // columns -1 to 38, so a frame 20 wide is covered in both cases.
    Picture colours = Picture::Pattern(40, 30, 5);
    const std::vector<std::uint8_t> mask(6 * 30, 0x5A);
    const SsCursorBits bits{
        .dwWidth = 40,
        .dwHeight = 30,
        .ucHotX = 20,
        .ucHotY = 15,
        .mask = mask,
        .dwMaskStride = 6,
        .color = std::span(BytesOf(colours), colours.pixels.size() * sizeof(test::Colour)),
        .dwColorStride = 40 * 4,
    };
    std::vector<SsCursorImage> images{SsCursorImage::FromBits(bits).value()};
    // bits only views colours, so the second FromBits reads the top bytes set here and yields a
    // cursor with varying alpha.
    for (std::size_t i = 0; i < colours.pixels.size(); ++i) {
        colours.pixels[i] |= static_cast<test::Colour>(i * 37 % 256) << 24;
    }
    images.push_back(SsCursorImage::FromBits(bits).value());
    return images;
}

TEST(CursorBitmap, IsCutAtEveryEdgeAndLeavesNoTrace) {
    // The margin leaves room for the whole cursor: at x = 0 the large one starts at column 32 - 20
    // = 12 of wide. Cropping that drawing to inner gives what the cut one must look like.
    constexpr int kMargin = 32;
    const Picture wide = Picture::Pattern(20 + 2 * kMargin, 14 + 2 * kMargin);
    const x11::Rect inner{kMargin, kMargin, 20, 14};
    const Picture frame = wide.Crop(inner);
    CSsCursorBitmap cursor;
    std::vector<std::function<void()>> shapes;
    for (std::uint32_t shape = SS_CURSOR_ARROW; shape <= SS_CURSOR_UP_ARROW; ++shape) {
        shapes.emplace_back([&cursor, shape] { cursor.SetShape(shape); });
    }
    for (const SsCursorImage& image : LargeColourCursors()) {
        shapes.emplace_back([&cursor, image] { cursor.SetCustomImage(image); });
    }
    for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
        shapes[shape]();
        for (const int x : {0, 1, 10, 19}) {
            for (const int y : {0, 6, 13}) {
                const Picture uncut = Drawn(cursor, wide, kMargin + x, kMargin + y);
                Picture drawn = Drawn(cursor, frame, x, y);
                ASSERT_EQ(drawn, uncut.Crop(inner)) << shape << " at " << x << "," << y;
                cursor.RestoreBackground(BytesOf(drawn), FrameOf(drawn).size);
                ASSERT_EQ(drawn, frame) << shape << " at " << x << "," << y;
            }
        }
        // A hot spot just past the right or bottom edge draws nothing, although the large cursors
        // would reach back into the frame.
        EXPECT_EQ(Drawn(cursor, frame, 20, 0), frame);
        EXPECT_EQ(Drawn(cursor, frame, 0, 14), frame);
    }
}

// Set SS_CURSOR_SHEET to a file name to look at them.
TEST(CursorBitmap, EachStandardShapeLooksDifferentAndMarksItsHotSpot) {
    const Picture cell = Picture::Solid(56, 48, 0x3070B0);
    Picture sheet = Picture::Solid(5 * cell.width, 3 * cell.height, 0);
    std::set<std::vector<test::Colour>> looks;
    CSsCursorBitmap cursor;
    for (int shape = SS_CURSOR_ARROW; shape <= SS_CURSOR_UP_ARROW; ++shape) {
        cursor.SetShape(shape);
        const Picture drawn = Drawn(cursor, cell, 20, 20);
        EXPECT_EQ(drawn.Crop({20, 20, 3, 1}).Count(cell.at(0, 0)) == 3, shape == SS_CURSOR_HIDDEN) << shape;
        EXPECT_TRUE(looks.insert(drawn.pixels).second) << shape;
        sheet.Paste(drawn, shape % 5 * cell.width, shape / 5 * cell.height);
    }
    cursor.SetShape(77);
    EXPECT_EQ(Drawn(cursor, cell, 20, 20), sheet.Crop({0, 0, cell.width, cell.height})) << "the arrow";
    if (const char* const path = std::getenv("SS_CURSOR_SHEET")) sheet.SavePpm(path);
}

TEST(CursorBitmap, CustomCursorsCombineWithTheFrameByTheirKind) {
    const auto draw = [](const std::vector<std::uint8_t>& mask, const std::vector<std::uint32_t>& colours) {
        SsCursorBits bits{.dwWidth = 4, .dwHeight = 1, .mask = mask, .dwMaskStride = 2, .dwColorStride = 16};
        if (!colours.empty()) bits.color.emplace(reinterpret_cast<const std::uint8_t*>(colours.data()), 16);
        CSsCursorBitmap cursor;
        cursor.SetCustomImage(SsCursorImage::FromBits(bits).value());
        return Drawn(cursor, Picture::Solid(4, 1, 0x11204060), 0, 0).pixels;
    };
    // Without colours the mask holds an AND row and then an XOR row. Bits 0,0 give black, 0,1
    // white, 1,0 keep the frame and 1,1 invert it: 0x11204060 becomes 0xEEDFBF9F.
    EXPECT_THAT(draw({0b0011'0000, 0, 0b0101'0000, 0}, {}),
                ElementsAre(0, 0xFFFFFFFF, 0x11204060, 0xEEDFBF9F));
    EXPECT_THAT(draw({0b0011'0000, 0}, {0, 0x123456, 0, 0x0000FF}),
                ElementsAre(0xFF000000, 0xFF123456, 0xFF204060, 0xFF20409F));
    // With alpha present the pixels are blended and the frame's top byte stays: red at alpha 0x80
    // is (255 * 128 + 32 * 127) / 255 = 143 = 0x8F. Alpha 0 keeps the frame even though the mask
    // bit is 0.
    EXPECT_THAT(draw({0, 0}, {0x00FFFFFF, 0xFF123456, 0x80FF0000, 0}),
                ElementsAre(0x11204060, 0x11123456, 0x118F1F2F, 0x11204060));
}

TEST(CursorBitmap, ALargeFrameGetsTheCursorFromTheFileUncut) {
    const std::size_t handles = win32::CountGdiHandles();
    const std::uint32_t colours[] = {0x01123456, 0x000000FF};
    // The constructor reads the file cursor, so the pointer is needed only around it; clearing it
    // restores the default for other tests.
    file_cursor = colours;
    CSsCursorBitmap cursor;
    file_cursor = nullptr;
    EXPECT_EQ(win32::CountGdiHandles(), handles);

    const auto corner = [&](int width) {
        return Drawn(cursor, Picture::Solid(width, 1, 0x0F), 0, 0).Crop({0, 0, 2, 1}).pixels;
    };
    // Width 2001 takes the file's cursor, 2000 still the template. The second colour has a zero
    // top byte and is combined by XOR: 0x0F ^ 0xFF = 0xF0.
    EXPECT_THAT(corner(2001), ElementsAre(0xFF123456, 0xFF0000F0));
    EXPECT_THAT(corner(2000), ElementsAre(0, 0x0F)) << "the template's tip";
}

}  // namespace
