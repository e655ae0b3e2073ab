#pragma once

#include "platform/capture/selection.h"
#include "platform/capture/server.h"

namespace capture {

// A picture on the server that stands for an area of the screen. Coordinates are the root's.
//
// It is the pixmap of a window that nobody can see, because X paints the root's background only into windows:
// the window lies over the area, but inside a parent that is off the screen.
class Canvas {
public:
    Canvas(const Server& server, const x11::Rect& area);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    // Its corner is the area's.
    xcb_pixmap_t pixmap() const { return pixmap_; }

    void Fill(const x11::Rect& part, Colour colour);
    void PaintRootBackground(const x11::Rect& part);

    // Lays a RENDER picture that covers `place` over `part`, through an XFIXES region that is counted from
    // the corner of `shape_origin`.
    void Draw(std::uint32_t picture, const x11::Rect& place, std::uint32_t shape,
              const x11::Rect& shape_origin, const x11::Rect& part);

private:
    xcb_rectangle_t Local(const x11::Rect& part) const { return ToXcb(part.Moved(-area_.x, -area_.y)); }

    const Server& server_;
    const x11::Rect area_;
    const xcb_window_t parent_;
    const xcb_window_t window_;
    const xcb_pixmap_t pixmap_;
    const xcb_gcontext_t gc_;
    const std::uint32_t picture_;
};

}  // namespace capture
