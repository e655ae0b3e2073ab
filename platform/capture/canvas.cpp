/*
 * Rebuilds an area of the screen in a pixmap on the server. The constructor nests a window in an
 * off-screen parent, redirects it and names its pixmap. Fill and Draw write to that pixmap
 * directly, while PaintRootBackground clears the window, which reaches the same pixels. Parts come
 * in root coordinates and pass through Local before they are sent.
 */
#include "platform/capture/canvas.h"

#include <xcb/composite.h>
#include <xcb/render.h>
#include <xcb/xfixes.h>

namespace capture {
namespace {

constexpr x11::Rect kOffScreen{-1, -1, 1, 1};

void CreateSeeThroughWindow(xcb_connection_t* c, xcb_window_t window, xcb_window_t parent,
                            const x11::Rect& bounds) {
    // X reads the values in the order of their mask bits, so the background pixmap comes first.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_PARENT_RELATIVE, /*override_redirect=*/1};
    const xcb_rectangle_t area = ToXcb(bounds);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, parent, area.x, area.y, area.width, area.height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
}

}  // namespace

Canvas::Canvas(const Server& server, const x11::Rect& area)
    : server_(server),
      area_(area),
      parent_(server.display().NewId()),
      window_(server.display().NewId()),
      pixmap_(server.display().NewId()),
      gc_(server.display().NewId()),
      picture_(server.display().NewId()) {
    const auto c = server_.get();
    CreateSeeThroughWindow(c, parent_, server_.display().root(), kOffScreen);
    // A child counts from its parent's corner at -1,-1, so an area at 1920,0 is placed at 1921,1
    // and lies at 1920,0 of the root. The inherited background is thus aligned as on the screen.
    CreateSeeThroughWindow(c, window_, parent_, area.Moved(-kOffScreen.x, -kOffScreen.y));
    xcb_composite_redirect_window(c, window_, XCB_COMPOSITE_REDIRECT_MANUAL);
    xcb_map_window(c, window_);
    xcb_map_window(c, parent_);

    // Only a redirected window that is viewable has a pixmap to name, hence the redirection and
    // the maps before this.
    xcb_composite_name_window_pixmap(c, window_, pixmap_);
    xcb_create_gc(c, gc_, pixmap_, 0, nullptr);
    xcb_render_create_picture(c, picture_, pixmap_,
                              server_.RenderFormatOf(server_.display().screen().root_visual), 0, nullptr);
}

Canvas::~Canvas() {
    const auto c = server_.get();
    xcb_render_free_picture(c, picture_);
    xcb_free_gc(c, gc_);
    xcb_free_pixmap(c, pixmap_);
    // Takes the inner window with it.
    xcb_destroy_window(c, parent_);
}

void Canvas::Fill(const x11::Rect& part, Colour colour) {
    const auto c = server_.get();
    const xcb_rectangle_t local = Local(part);
    xcb_change_gc(c, gc_, XCB_GC_FOREGROUND, &colour);
    xcb_poly_fill_rectangle(c, pixmap_, gc_, 1, &local);
}

void Canvas::PaintRootBackground(const x11::Rect& part) {
    Fill(part, 0);  // a root may have no background
    const xcb_rectangle_t local = Local(part);
    // X takes a zero width or height as reaching to the window's edge, so the part must not be
    // empty.
    xcb_clear_area(server_.get(), /*exposures=*/0, window_, local.x, local.y, local.width, local.height);
}

void Canvas::Draw(std::uint32_t picture, const x11::Rect& place, std::uint32_t shape,
                  const x11::Rect& shape_origin, const x11::Rect& part) {
    const x11::Rect drawn = Intersect(place, part);
    if (drawn.empty()) return;
    const auto c = server_.get();
    const xcb_rectangle_t origin = Local(shape_origin);
    const xcb_rectangle_t to = Local(drawn);
    xcb_xfixes_set_picture_clip_region(c, picture_, shape, origin.x, origin.y);
    // With a place at x 100 and a drawn part at x 150, reading starts 50 pixels into the picture.
    const xcb_rectangle_t from = ToXcb(drawn.Moved(-place.x, -place.y));
    xcb_render_composite(c, XCB_RENDER_PICT_OP_OVER, picture, XCB_NONE, picture_, from.x, from.y, 0, 0, to.x,
                         to.y, to.width, to.height);
}

}  // namespace capture
