/*
 * Collects the drawing reported for a window and gives it as one rectangle. The constructor
 * creates a damage object and a region; Take empties the first into the second and reads that
 * back. Without the extension both ids stay XCB_NONE, and Take answers with the whole area.
 */
#include "platform/capture/damage.h"

#include <xcb/damage.h>
#include <xcb/xfixes.h>

#include <span>

namespace capture {

Damage::Damage(const Server& server, xcb_window_t window) : server_(server) {
    if (!server_.has_damage()) return;
    damage_ = server_.display().NewId();
    region_ = server_.display().NewId();
    xcb_damage_create(server_.get(), damage_, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_xfixes_create_region(server_.get(), region_, 0, nullptr);
}

Damage::~Damage() {
    if (!damage_) return;
    xcb_damage_destroy(server_.get(), damage_);
    xcb_xfixes_destroy_region(server_.get(), region_);
}

x11::Rect Damage::Take(const x11::Rect& area) {
    if (!damage_) return area;
    const auto c = server_.get();
    // Empties the damage and puts what it held into the region in one step, so drawing that comes
    // later is kept for the next call.
    xcb_damage_subtract(c, damage_, XCB_NONE, region_);
    const auto reply =
        server_.display().Await(xcb_xfixes_fetch_region_reply, xcb_xfixes_fetch_region(c, region_));
    if (!reply) return area;

    x11::Rect changed;
    for (const xcb_rectangle_t& part : std::span(xcb_xfixes_fetch_region_rectangles(reply.get()),
                                                 xcb_xfixes_fetch_region_rectangles_length(reply.get()))) {
        // Two 10x10 changes at 0,0 and 90,90 give one rectangle of 100x100.
        changed = Unite(changed, Intersect({part.x, part.y, part.width, part.height}, area));
    }
    return changed;
}

}  // namespace capture
