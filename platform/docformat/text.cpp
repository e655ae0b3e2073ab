#include "platform/docformat/text.h"

#include <pango/pangocairo.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

namespace docformat {
namespace {

std::mutex pango_mutex;  // a font map and all that is made from it are for one thread at a time
std::atomic<bool> pango_was_used = false;

// Never freed: a font search that is still running refers to the font map without holding it.
PangoContext* SharedContext() {
    static PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_new());
        // Without hinting, a text covers the same part of the picture at every scale.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(made, FALSE);
        pango_was_used = true;
        return made;
    }();
    return context;
}

using Layout = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

Layout LayOut(const Text& text) {
    Layout layout(pango_layout_new(SharedContext()), g_object_unref);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, text.font_family.c_str());
    pango_font_description_set_absolute_size(font, text.font_size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_text(layout.get(), text.words.data(), static_cast<int>(text.words.size()));
    return layout;
}

Box ToBox(const PangoRectangle& rectangle) {
    const Point corner{pango_units_to_double(rectangle.x), pango_units_to_double(rectangle.y)};
    const Point size{pango_units_to_double(rectangle.width), pango_units_to_double(rectangle.height)};
    return Box::Between(corner, corner + size);
}

bool IsFontSearchRunning() {
    std::error_code error;
    for (std::filesystem::directory_iterator thread("/proc/self/task", error), end; thread != end;
         thread.increment(error)) {
        std::string name;
        std::getline(std::ifstream(thread->path() / "comm"), name);
        if (name.starts_with("[pango] Fc")) return true;
    }
    return false;
}

}  // namespace

bool IsWellFormed(std::string_view text) {
    return g_utf8_validate_len(text.data(), text.size(), nullptr);
}

TextExtents Measure(const Text& text) {
    const std::lock_guard lock(pango_mutex);
    PangoRectangle ink;
    PangoRectangle lines;
    pango_layout_get_extents(LayOut(text).get(), &ink, &lines);
    return {ToBox(lines), ToBox(ink)};
}

void Show(cairo_t* cairo, const Text& text) {
    const std::lock_guard lock(pango_mutex);
    pango_cairo_show_layout(cairo, LayOut(text).get());
}

void AwaitFontSearches() {
    // The limit is for a host that keeps Pango busy by itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (pango_was_used && IsFontSearchRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace docformat
