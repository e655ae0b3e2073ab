/*
 * Keeps a redirected window's pixmap readable as a RENDER picture, clipped by a region of the
 * window's shape. Notice only marks the surface outdated; the next Update swaps picture and region
 * together and wipes what is distrusted, and DrawOn uses the old pair until then. Positions come
 * from the latest Update, so it has to run before damage is taken or anything is drawn.
 */
#include "platform/capture/window_surface.h"

#include <xcb/composite.h>
#include <xcb/render.h>
#include <xcb/shape.h>
#include <xcb/xfixes.h>

#include "platform/x11/window.h"

namespace capture {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

// Window by window, so that the borders of the children stay and each program hears of its own exposure.
void Wipe(const Server& server, xcb_window_t window, const x11::Rect& area, Colour colour) {
    const std::optional<x11::Rect> bounds = x11::BoundsOf(server.display(), window);
    // A window without bounds gives an empty part, so the lines after the check may use the bounds
    // freely.
    const x11::Rect part = bounds ? Intersect(*bounds, area) : x11::Rect{};
    if (part.empty()) return;

    const auto c = server.get();
    const xcb_rectangle_t local = ToXcb(part.Moved(-bounds->x, -bounds->y));
    const xcb_gcontext_t gc = server.display().NewId();
    // In a window of depth 32 the top byte is alpha, and the colour carries none.
    const std::uint32_t pixel = kOpaque | colour;
    xcb_create_gc(c, gc, window, XCB_GC_FOREGROUND, &pixel);
    xcb_poly_fill_rectangle(c, window, gc, 1, &local);
    xcb_free_gc(c, gc);
    // Asks for the exposure. The fill before it is needed as well, since a window without a
    // background keeps its pixels when cleared.
    xcb_clear_area(c, /*exposures=*/1, window, local.x, local.y, local.width, local.height);

    // The fill stops at the children, so each gets its own, limited to the part wiped in its
    // parent.
    for (const xcb_window_t child : x11::Children(server.display(), window)) {
        Wipe(server, child, part, colour);
    }
}

}  // namespace

WindowSurface::WindowSurface(const Server& server, xcb_window_t window)
    : server_(server), window_(window), damage_(server, window) {
    xcb_composite_redirect_window(server_.get(), window_, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    xcb_shape_select_input(server_.get(), window_, /*enable=*/1);
}

WindowSurface::~WindowSurface() {
    Unbind();
    xcb_shape_select_input(server_.get(), window_, /*enable=*/0);
    xcb_composite_unredirect_window(server_.get(), window_, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
}

// Events that clients made up have a flag in their type, and match nothing here.
void WindowSurface::Notice(const xcb_generic_event_t& event) {
    if (event.response_type == XCB_MAP_NOTIFY) {
        const xcb_window_t mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
        // Mapping the top level brings a window inside it back as well, with a new pixmap.
        outdated_ |= mapped == window_ || mapped == top_level_;
    } else if (event.response_type == XCB_CONFIGURE_NOTIFY) {
        const auto& change = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        // A mere move keeps the pixmap and does not count; 800 by 600 becoming 801 by 600 does.
        outdated_ |=
            change.window == window_ && (change.width != bounds_.width || change.height != bounds_.height ||
                                         change.border_width != border_);
    } else if (event.response_type == server_.shape_event()) {
        const auto& change = reinterpret_cast<const xcb_shape_notify_event_t&>(event);
        outdated_ |= change.affected_window == window_ && change.shape_kind != XCB_SHAPE_SK_INPUT;
    }
}

void WindowSurface::Update(xcb_window_t top_level, const x11::Rect& bounds,
                           std::span<const x11::Rect> distrusted, Colour wipe) {
    top_level_ = top_level;
    bounds_ = bounds;
    if (!outdated_) return;
    outdated_ = false;
    Unbind();
    Bind();
    for (const x11::Rect& area : distrusted) {
        Wipe(server_, window_, area, wipe);
    }
}

void WindowSurface::Bind() {
    const x11::Connection& display = server_.display();
    const auto c = server_.get();
    const auto geometry = display.Await(xcb_get_geometry_reply, xcb_get_geometry(c, window_));
    const auto attributes =
        display.Await(xcb_get_window_attributes_reply, xcb_get_window_attributes(c, window_));
    // No picture is left in this case, and nothing is drawn until an event marks the surface
    // outdated again.
    if (!geometry || !attributes) return;
    border_ = geometry->border_width;

    const xcb_pixmap_t pixmap = display.NewId();
    picture_ = display.NewId();
    shape_ = display.NewId();
    // The name stays with this pixmap after the window gets another one, which is why an outdated
    // picture can still be drawn.
    xcb_composite_name_window_pixmap(c, window_, pixmap);
    xcb_render_create_picture(c, picture_, pixmap, server_.RenderFormatOf(attributes->visual), 0, nullptr);
    xcb_free_pixmap(c, pixmap);  // the picture holds on to it
    xcb_xfixes_create_region_from_window(c, shape_, window_, XCB_SHAPE_SK_BOUNDING);
}

void WindowSurface::Unbind() {
    if (!picture_) return;
    xcb_render_free_picture(server_.get(), picture_);
    xcb_xfixes_destroy_region(server_.get(), shape_);
    picture_ = shape_ = XCB_NONE;
}

// A 200 by 100 window at 50, 40 with a border of 2 gives 204 by 104 at 48, 38.
x11::Rect WindowSurface::Outer() const {
    return {bounds_.x - border_, bounds_.y - border_, bounds_.width + 2 * border_,
            bounds_.height + 2 * border_};
}

x11::Rect WindowSurface::TakeDamage() {
    // Damage is counted from the corner of the window's inside, so a border of 2 starts at -2, -2.
    return damage_.Take(Outer().Moved(-bounds_.x, -bounds_.y)).Moved(bounds_.x, bounds_.y);
}

void WindowSurface::DrawOn(Canvas& canvas, const x11::Rect& part) const {
    if (picture_) canvas.Draw(picture_, Outer(), shape_, bounds_, part);
}

}  // namespace capture
