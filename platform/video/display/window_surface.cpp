/*
 * Paints pictures into an X window through a canvas in memory. Open accepts only an existing
 * window of a depth that the pixel format fits, and the constructor asks for its exposure events.
 * For each picture the caller polls, clears the canvas if everything must be redrawn, draws rows
 * into it and shows the rows touched. Draw clips to the canvas, so Clear has to size it before the
 * first Draw.
 */
#include "platform/video/display/window_surface.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "platform/video/core/log.h"
#include "platform/x11/rect.h"

namespace video {
namespace {

constexpr int kColourDepth = 24;
constexpr int kDepthWithAlpha = 32;
constexpr std::uint32_t kAlphaBits = 0xFF000000;

auto GeometryOf(const x11::Connection& display, xcb_window_t window) {
    return display.Await(xcb_get_geometry_reply, xcb_get_geometry(display.get(), window));
}

}  // namespace

std::unique_ptr<WindowSurface> WindowSurface::Open(std::uintptr_t window) {
    auto display = x11::Connection::Open();
    if (!display) {
        VIDEO_ERROR("cannot open the display to draw on");
        return nullptr;
    }
    const auto id = static_cast<xcb_window_t>(window);
    // X window ids have 32 bits; a wider value is refused here instead of being cut down to the id
    // of some other window.
    const auto geometry = id == window ? GeometryOf(*display, id) : nullptr;
    if (!geometry || (geometry->depth != kColourDepth && geometry->depth != kDepthWithAlpha)) {
        VIDEO_ERROR("there is no true-colour window " << window << " to draw in");
        return nullptr;
    }
    return std::make_unique<WindowSurface>(std::move(display), id, geometry->depth);
}

WindowSurface::WindowSurface(std::unique_ptr<x11::Connection> display, xcb_window_t window, int depth)
    : display_(std::move(display)),
      window_(window),
      depth_(depth),
      gc_(display_->NewId()),
      opaque_(depth == kDepthWithAlpha ? kAlphaBits : 0),
      canvas_(*display_) {
    const std::uint32_t events = XCB_EVENT_MASK_EXPOSURE;
    xcb_change_window_attributes(display_->get(), window_, XCB_CW_EVENT_MASK, &events);
    xcb_create_gc(display_->get(), gc_, window_, 0, nullptr);
}

std::optional<WindowSurface::State> WindowSurface::Poll() {
    const auto geometry = GeometryOf(*display_, window_);
    if (!geometry) return std::nullopt;
    State state{.size = SizeOf(*geometry)};
    // Empties the queue, so several exposures become one flag and the next Poll starts afresh.
    while (const x11::Event event = display_->PollEvent()) {
        state.exposed |= x11::TypeOf(*event) == XCB_EXPOSE;
    }
    return state;
}

bool WindowSurface::Clear(Size size) {
    if (!canvas_.Resize(size.width, size.height)) return false;
    std::fill(canvas_.row(0), canvas_.row(size.height), opaque_);
    return true;
}

Rows WindowSurface::Draw(const AVFrame& picture, Rows rows, const Placement& place) {
    // With the picture at y = -50, its rows 100 to 120 fall on canvas rows 50 to 70, and
    // subtracting place.y below leads back to row 100.
    const x11::Rect visible = x11::Intersect({place.x, place.y + rows.first, picture.width, rows.count()},
                                             {0, 0, canvas_.width(), canvas_.height()});
    for (int y = visible.y; y < visible.bottom(); ++y) {
        const std::span target(canvas_.row(y) + visible.x, visible.width);
        const std::uint8_t* source =
            RowOf(picture, y - place.y) + static_cast<std::ptrdiff_t>(visible.x - place.x) * kBytesPerPixel;
        std::memcpy(target.data(), source, target.size_bytes());
        if (opaque_ == 0) continue;
        // The copy overwrote the alpha that Clear had set, so it is set again in each pixel.
        for (std::uint32_t& pixel : target) {
            pixel |= opaque_;
        }
    }
    return {visible.y, visible.bottom()};
}

bool WindowSurface::Show(Rows rows) const {
    // Having no rows to show counts as success, as when a change lies wholly outside the window.
    return rows.count() == 0 || canvas_.PutRows(window_, gc_, depth_, 0, 0, rows.first, rows.count());
}

}  // namespace video
