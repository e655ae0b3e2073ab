#include "platform/docformat/surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/docformat/painter.h"
#include "platform/util/trace.h"
#include "platform/win32/layered_window.h"
#include "platform/win32/window_info.h"

namespace docformat {
namespace {

// The surface's pixels that a part of the page reaches.
RECT ToSurface(const Box& box, SsSize page, SsSize surface) {
    const auto scale = [](double value, int from, int to, int margin) {
        return static_cast<LONG>(std::clamp<double>(std::round(value * to / from) + margin, 0, to));
    };
    return {scale(box.low.x, page.cx, surface.cx, -1), scale(box.low.y, page.cy, surface.cy, -1),
            scale(box.high.x, page.cx, surface.cx, 1), scale(box.high.y, page.cy, surface.cy, 1)};
}

void Fill(const win32::Pixels& pixels, const RECT& area, std::uint32_t value) {
    for (int y = area.top; y < area.bottom; ++y) {
        std::fill(pixels.Row(y) + area.left, pixels.Row(y) + area.right, value);
    }
}

// A window's pixel is either a hole or opaque. Blending soft edges with the key colour would give every
// mark a pale fringe.
std::uint32_t ToKeyed(std::uint32_t premultiplied, std::uint32_t key) {
    constexpr std::uint32_t kLeastShown = 96;  // below one half, so that a hairline between pixels survives
    const std::uint32_t alpha = premultiplied >> 24;
    if (alpha < kLeastShown) return key;

    std::uint32_t pixel = 0;
    for (const int shift : {0, 8, 16}) {
        pixel |= std::min((premultiplied >> shift & 0xFF) * 0xFF / alpha, 0xFFu) << shift;
    }
    return pixel == key ? pixel ^ 1 : pixel;
}

}  // namespace

std::optional<RECT> Surface::Draw(const Page& page, const Box& damage) {
    const SsSize size = WantedSize(page);
    RECT area = ToSurface(damage, page.size(), size);
    if (size != SsSize{pixels_.width, pixels_.height}) {
        if (!Allocate(size)) return std::nullopt;
        area = {0, 0, size.cx, size.cy};
    }
    if (area.left == area.right || area.top == area.bottom) return std::nullopt;

    if (window_) {
        DrawIntoWindow(page, area);
    } else {
        DrawOverBackground(page, area);
    }
    return area;
}

SsSize Surface::WantedSize(const Page& page) const {
    if (!window_) return page.size();
    RECT client;
    return GetClientRect(window_, &client) ? SsSize{client.right, client.bottom} : SsSize{};
}

bool Surface::Allocate(SsSize size) {
    pixels_ = {};
    dc_.reset();
    bitmap_.reset();
    if (size.cx <= 0 || size.cy <= 0) return false;

    dc_.reset(CreateCompatibleDC(nullptr));
    bitmap_.reset(CreateCompatibleBitmap(dc_.get(), size.cx, size.cy));
    if (!bitmap_ || !SelectObject(dc_.get(), bitmap_.get())) {
        MC_TRACE(MC_TRACE_ERROR, "[docformat] ", "no surface of " << size.cx << " x " << size.cy);
        dc_.reset();
        return false;
    }
    pixels_ = win32::PixelsOf(dc_.get());
    return true;
}

void Surface::DrawOverBackground(const Page& page, const RECT& area) {
    if (page.background().empty()) {
        Fill(pixels_, area, win32::ToPixel(page_color_));
    } else {
        for (int y = area.top; y < area.bottom; ++y) {
            const std::size_t first = static_cast<std::size_t>(y) * pixels_.width + area.left;
            std::memcpy(pixels_.Row(y) + area.left, &page.background()[first * 4],
                        static_cast<std::size_t>(area.right - area.left) * 4);
        }
    }
    PaintMarks(page, selection_color_, pixels_, /*has_alpha=*/false, area);
}

void Surface::DrawIntoWindow(const Page& page, const RECT& area) {
    COLORREF key_color = 0;
    GetLayeredWindowAttributes(window_, &key_color, nullptr, nullptr);
    const std::uint32_t key = win32::ToPixel(key_color);

    Fill(pixels_, area, 0);
    PaintMarks(page, selection_color_, pixels_, /*has_alpha=*/true, area);
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* const row = pixels_.Row(y) + area.left;
        std::transform(row, row + (area.right - area.left), row,
                       [key](std::uint32_t pixel) { return ToKeyed(pixel, key); });
    }
    win32::PaintWindow(window_, pixels_.top_row, pixels_.width, pixels_.height, pixels_.stride);
}

}  // namespace docformat
