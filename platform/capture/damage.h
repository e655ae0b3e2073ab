#pragma once

#include "platform/capture/server.h"

namespace capture {

// Tells where a window, its children included, has been drawn on.
class Damage {
public:
    Damage(const Server& server, xcb_window_t window);
    Damage(const Damage&) = delete;
    Damage& operator=(const Damage&) = delete;
    ~Damage();

    // The bounds of what has changed inside `area` since the last call, in the window's coordinates.
    // All of the area when the server cannot tell.
    x11::Rect Take(const x11::Rect& area);

private:
    const Server& server_;
    std::uint32_t damage_ = XCB_NONE;
    std::uint32_t region_ = XCB_NONE;
};

}  // namespace capture
