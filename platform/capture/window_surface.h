#pragma once

#include <span>

#include "platform/capture/canvas.h"
#include "platform/capture/damage.h"

namespace capture {

// A viewable window's own pixels, which the server keeps off the screen while this lives.
//
// The server gives the window a new pixmap whenever it is mapped or resized, and starts that pixmap as a copy
// of the screen: other windows' pixels stay in it wherever the program does not paint. So a surface only ever
// reads the one pixmap, through the one shape, that it has wiped itself. An outdated surface shows an old
// picture, never a foreign one.
class WindowSurface {
public:
    WindowSurface(const Server& server, xcb_window_t window);
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;
    ~WindowSurface();

    xcb_window_t window() const { return window_; }

    // Every event of the connection must pass through here.
    void Notice(const xcb_generic_event_t& event);

    // Follows the window; call it with the server grabbed. When there is a new pixmap, the `distrusted` parts
    // of the screen are wiped from it with the colour, and the program is asked to paint them again.
    void Update(xcb_window_t top_level, const x11::Rect& bounds, std::span<const x11::Rect> distrusted,
                Colour wipe);

    // Both in root coordinates.
    x11::Rect TakeDamage();
    void DrawOn(Canvas& canvas, const x11::Rect& part) const;

private:
    void Bind();
    void Unbind();
    x11::Rect Outer() const;

    const Server& server_;
    const xcb_window_t window_;
    Damage damage_;
    xcb_window_t top_level_ = XCB_NONE;
    x11::Rect bounds_;  // of the inside, in root coordinates
    int border_ = 0;
    bool outdated_ = true;
    std::uint32_t picture_ = XCB_NONE;
    std::uint32_t shape_ = XCB_NONE;
};

}  // namespace capture
