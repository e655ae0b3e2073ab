#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/docformat/geometry.h"

using cairo_t = struct _cairo;

// Text in any script, laid out by Pango. Safe on any thread.
namespace docformat {

inline constexpr const char* kDefaultFontFamily = "Sans";

struct Text {
    std::string words;
    std::string font_family;
    double font_size = 0;
    std::uint32_t color = 0;
};

// Counted from the text's top-left corner.
struct TextExtents {
    Box lines;
    Box ink;  // accents and swashes may reach beyond the lines
};

// UTF-8 without a zero character, as the functions below need it.
bool IsWellFormed(std::string_view text);

TextExtents Measure(const Text& text);

// With the context's source, and the top-left corner at its current point.
void Show(cairo_t* cairo, const Text& text);

// Pango looks for fonts on short-lived threads that it never joins. This waits until they have ended.
void AwaitFontSearches();

}  // namespace docformat
