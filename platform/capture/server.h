#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/util/trace.h"
#include "platform/x11/connection.h"
#include "platform/x11/rect.h"

#define CAPTURE_TRACE(level, ...) MC_TRACE(level, "[capture] ", __VA_ARGS__)

namespace capture {

// One capture's own connection, with the extensions that it may use. Closing it undoes all that the capture
// did to the display.
class Server {
public:
    explicit Server(std::unique_ptr<x11::Connection> display);

    const x11::Connection& display() const { return *display_; }
    x11::Connection::Handle get() const { return display_->get(); }

    bool has_true_colour() const;
    bool has_damage() const { return has_damage_; }
    // Composite, together with RENDER, SHAPE and XFIXES.
    bool has_composite() const { return has_composite_; }

    // These two need has_composite().
    std::uint32_t RenderFormatOf(xcb_visualid_t visual) const;
    int shape_event() const { return shape_event_; }

private:
    bool NegotiateFixes();
    bool NegotiateDamage();
    bool NegotiateComposite();
    bool ReadRenderFormats();

    const std::unique_ptr<x11::Connection> display_;
    bool has_damage_ = false;
    bool has_composite_ = false;
    int shape_event_ = 0;
    std::map<xcb_visualid_t, std::uint32_t> render_formats_;
};

// No other client is served while this lives, so what is read of the windows belongs together.
class ServerGrab {
public:
    explicit ServerGrab(const Server& server) : server_(server) { xcb_grab_server(server_.get()); }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;
    ~ServerGrab() {
        xcb_ungrab_server(server_.get());
        server_.display().Flush();
    }

private:
    const Server& server_;
};

inline xcb_rectangle_t ToXcb(const x11::Rect& rect) {
    return {static_cast<std::int16_t>(rect.x), static_cast<std::int16_t>(rect.y),
            static_cast<std::uint16_t>(rect.width), static_cast<std::uint16_t>(rect.height)};
}

}  // namespace capture
