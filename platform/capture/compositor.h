#pragma once

#include <memory>
#include <vector>

#include "platform/capture/canvas.h"
#include "platform/capture/selection.h"
#include "platform/capture/window_surface.h"

namespace capture {

// Builds an area of the screen anew from the selected windows' own pixels. The screen itself is never read,
// so a window that is left out cannot slip in, whenever it appears or moves.
class Compositor {
public:
    Compositor(const Server& server, const x11::Rect& area);
    ~Compositor();

    xcb_pixmap_t pixmap() const { return canvas_.pixmap(); }

    // Every event of the connection must pass through here.
    void Notice(const xcb_generic_event_t& event);
    bool needs_arranging() const { return needs_arranging_; }

    // Finds the windows to draw, and their places. Call it with the server grabbed and its events noticed.
    void Arrange(const Selection& selection);

    // Redraws `part` and whatever the windows have changed, and gives the bounds of that.
    x11::Rect Draw(const Selection& selection, x11::Rect part);

private:
    std::unique_ptr<WindowSurface> TakeSurface(xcb_window_t window);

    const Server& server_;
    const x11::Rect area_;
    Canvas canvas_;
    std::vector<std::unique_ptr<WindowSurface>> surfaces_;  // bottom first
    bool needs_arranging_ = true;
};

}  // namespace capture
