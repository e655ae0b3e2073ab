#pragma once

#include <memory>
#include <optional>

#include "platform/video/picture/frame.h"
#include "platform/x11/connection.h"
#include "platform/x11/image.h"

namespace video {

// Somebody else's window, and a canvas of its size from which it is painted. Bars and picture reach the
// window in one piece, so it never flickers.
class WindowSurface {
public:
    struct State {
        Size size;
        bool exposed = false;  // since the last Poll
    };

    // Null, and traced, when there is no such window.
    static std::unique_ptr<WindowSurface> Open(std::uintptr_t window);

    WindowSurface(std::unique_ptr<x11::Connection> display, xcb_window_t window, int depth);

    // Nothing when the window or the display has gone.
    std::optional<State> Poll();

    // Makes the canvas this large, and black.
    bool Clear(Size size);

    // Copies rows of a BGRX picture that lies at `place` to the canvas, and gives the canvas rows touched.
    Rows Draw(const AVFrame& picture, Rows rows, const Placement& place);

    bool Show(Rows rows) const;

private:
    const std::unique_ptr<x11::Connection> display_;  // its own, so the window's owner keeps all its events
    const xcb_window_t window_;
    const int depth_;
    const xcb_gcontext_t gc_;
    const std::uint32_t opaque_;  // the alpha bits, in a window that has them
    x11::Image canvas_;
};

}  // namespace video
