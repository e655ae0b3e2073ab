/*
 * Draws a tall page of text once in memory and uploads it to a pixmap in the X server, so that a
 * later change needs only a copy within the server and some rectangles. ShowPage, Type and Scroll
 * each copy an area of the pixmap to the root window and then stamp it. The pixmap stays as the
 * constructor left it, so typed letters exist only on the root and go at the next full copy.
 */
#include "bench/screen_to_screen/painter.h"

#include <cairo.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/screen_to_screen/measure.h"
#include "platform/x11/image.h"

namespace bench::screen_to_screen {
namespace {

// Random words, which compress worse than prose does, and below them the letters that typing shows.
std::vector<std::uint32_t> DrawPage() {
    std::vector<std::uint32_t> page(static_cast<std::size_t>(kWidth) * kPageRows, 0xFFFFFF);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(page.data()), CAIRO_FORMAT_RGB24, kWidth, kPageRows, kWidth * 4);
    cairo_t* cairo = cairo_create(surface);
    cairo_select_font_face(cairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, 14);
    // The default seed makes the page the same in every run.
    std::mt19937 random;
    std::string line(280, ' ');
    for (int y = 14; y < kScrollRows; y += kLinePitch) {
        for (char& letter : line) {
            letter = random() % 6 ? static_cast<char>('a' + random() % 26) : ' ';
        }
        cairo_move_to(cairo, 4, y);
        cairo_show_text(cairo, line.c_str());
    }
    // One letter to each 9-pixel cell from x = 4, the cells that Type copies.
    for (int x = 4; x + kLetterWidth <= kWidth; x += kLetterWidth) {
        const char letter[] = {static_cast<char>('a' + random() % 26), 0};
        cairo_move_to(cairo, x, kScrollRows + 14);
        cairo_show_text(cairo, letter);
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return page;
}

}  // namespace

// Keeps a reference to the client's connection, so the client must outlive the painter.
Painter::Painter(const test::XClient& client) : display_(client.display()) {
    const auto c = display_.get();
    const int depth = display_.screen().root_depth;
    page_ = display_.NewId();
    xcb_create_pixmap(c, depth, page_, display_.root(), kWidth, kPageRows);
    copy_ = NewGc(0);
    black_ = NewGc(0x000000);
    white_ = NewGc(0xFFFFFF);

    const std::vector<std::uint32_t> page = DrawPage();
    constexpr int kStrip = 64;
    x11::Image strip(display_);
    // The 3977 rows go up as 62 strips of 64 and a last one of 9.
    for (int y = 0; y < kPageRows; y += kStrip) {
        const int rows = std::min(kStrip, kPageRows - y);
        Require(strip.Resize(kWidth, rows), "make an image");
        std::copy_n(page.begin() + static_cast<std::ptrdiff_t>(y) * kWidth, rows * kWidth, strip.row(0));
        Require(strip.Put(page_, copy_, depth, 0, y), "upload the page");
    }
}

void Painter::ShowPage() {
    Copy(0, 0, 0, 0, kWidth, kHeight);
    Stamp();
}

void Painter::Type() {
    // 1912 / 9 gives 212 cells, at x = 4 to 1903; the 213th letter starts again at the left.
    const int x = 4 + (letters_++ % ((kWidth - 8) / kLetterWidth)) * kLetterWidth;
    Copy(x, kScrollRows, x, kTypedLineY, kLetterWidth, kLinePitch);
    Stamp();
}

void Painter::Scroll() {
    // Runs from 0 to 2876 and is back at 0 after 720 scrolls, so the copied rows end by 3956,
    // short of the typing letters at 3960.
    top_ = (top_ + kScrollStep) % (kScrollRows - kHeight);
    Copy(0, top_, 0, 0, kWidth, kHeight);
    Stamp();
}

xcb_gcontext_t Painter::NewGc(std::uint32_t colour) const {
    const xcb_gcontext_t gc = display_.NewId();
    // In the order of the mask's bits. With graphics exposures on, copies would send events back.
    const std::uint32_t values[] = {colour, 0};
    xcb_create_gc(display_.get(), gc, display_.root(), XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    return gc;
}

void Painter::Copy(int from_x, int from_y, int x, int y, int width, int height) const {
    xcb_copy_area(display_.get(), page_, display_.root(), copy_, static_cast<std::int16_t>(from_x),
                  static_cast<std::int16_t>(from_y), static_cast<std::int16_t>(x),
                  static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                  static_cast<std::uint16_t>(height));
}

// Bit 0 is leftmost: a count of 5 has white blocks 0 and 2 in the upper row, and black ones under
// them. Only the low 16 bits show, so 65536 looks like 0.
void Painter::Stamp() {
    ++count_;
    std::vector<xcb_rectangle_t> ones, zeros;
    for (int bit = 0; bit < kBits; ++bit) {
        const bool one = (count_ >> bit) & 1;
        const auto x = static_cast<std::int16_t>(bit * kBlock);
        (one ? ones : zeros).push_back({x, 0, kBlock, kBlock});
        (one ? zeros : ones).push_back({x, kBlock, kBlock, kBlock});
    }
    const auto c = display_.get();
    xcb_poly_fill_rectangle(c, display_.root(), white_, static_cast<std::uint32_t>(ones.size()), ones.data());
    xcb_poly_fill_rectangle(c, display_.root(), black_, static_cast<std::uint32_t>(zeros.size()),
                            zeros.data());
    Require(display_.Sync(), "paint the sharer's screen");
}

}  // namespace bench::screen_to_screen
