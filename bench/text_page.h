#pragma once

// A long page of black 14-pixel text on white, in 32-bit pixels, for the benchmarks to scroll through.

#include <cairo.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace bench {

// A document has words of up to nine letters in lines of uneven length, 20 pixels apart. A dense page
// fills every 17 pixels with 280 random letters and blanks, which compress worse than prose does.
enum class TextPage { kDocument, kDense };

inline std::vector<std::uint8_t> DrawTextPage(TextPage kind, int width, int height) {
    const bool dense = kind == TextPage::kDense;
    const int stride = width * 4;
    std::vector<std::uint8_t> page(static_cast<std::size_t>(stride) * height, 0xFF);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(page.data(), CAIRO_FORMAT_RGB24, width, height, stride);
    cairo_t* cairo = cairo_create(surface);
    cairo_select_font_face(cairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, 14);
    std::mt19937 random;
    for (int y = dense ? 14 : 20; y < height; y += dense ? 17 : 20) {
        const std::size_t length = dense ? 280 : random() % 8 == 0 ? 0 : 40 + random() % 120;
        std::string line;
        while (line.size() < length) {
            for (auto letters = dense ? 1 : 1 + random() % 9; letters > 0; --letters) {
                line += dense && random() % 6 == 0 ? ' ' : static_cast<char>('a' + random() % 26);
            }
            if (!dense) line += ' ';
        }
        cairo_move_to(cairo, dense ? 4 : 40, y);
        cairo_show_text(cairo, line.c_str());
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return page;
}

}  // namespace bench
