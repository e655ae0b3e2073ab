/*
 * Lists the monitors by asking the server afresh on each call, with nothing remembered in between.
 * Monitors first fetches the root window's bounds, then lets RandrMonitors clip each monitor to
 * them. When that yields nothing, for whatever reason, the root itself is returned as a single
 * monitor, so callers need no case of their own for servers without a usable RandR.
 */
#include "platform/x11/monitors.h"

#include <xcb/randr.h>

#include "platform/x11/window.h"

namespace x11 {
namespace {

bool ListsMonitors(const Connection& display) {
    if (!display.Extension(xcb_randr_id)) return false;
    const auto version =
        display.Await(xcb_randr_query_version_reply, xcb_randr_query_version(display.get(), 1, 5));
    // Monitor objects exist from RandR 1.5 on: 1.4 is refused, 1.5 and 2.0 are accepted.
    return version && (version->major_version > 1 || version->minor_version >= 5);
}

std::string AtomName(const Connection& display, xcb_atom_t atom) {
    const auto reply = display.Await(xcb_get_atom_name_reply, xcb_get_atom_name(display.get(), atom));
    // The name in the reply has no terminating zero, so its length must be passed along.
    return reply ? std::string(xcb_get_atom_name_name(reply.get()), reply->name_len) : std::string();
}

std::vector<Monitor> RandrMonitors(const Connection& display, const Rect& screen) {
    if (!ListsMonitors(display)) return {};
    const auto reply = display.Await(xcb_randr_get_monitors_reply,
                                     xcb_randr_get_monitors(display.get(), display.root(), /*get_active=*/1));
    if (!reply) return {};

    std::vector<Monitor> monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& info = *it.data;
        // The root may be smaller than the layout: a monitor at x = 1920 with a width of 1920 on a
        // root 3000 wide is cut to a width of 1080. One that lies wholly outside comes back empty
        // and is left out below.
        const Rect bounds = Intersect({info.x, info.y, info.width, info.height}, screen);
        if (bounds.empty()) continue;
        // Inserting at the front puts the primary first and keeps the server's order for the
        // others: A, B (primary), C becomes B, A, C.
        monitors.insert(info.primary ? monitors.begin() : monitors.end(),
                        {AtomName(display, info.name), bounds, static_cast<int>(info.width_in_millimeters),
                         static_cast<int>(info.height_in_millimeters)});
    }
    return monitors;
}

}  // namespace

std::vector<Monitor> Monitors(const Connection& display) {
    // Asked from the server rather than read from display.screen(), whose data dates from the
    // opening of the connection and would miss a later change of resolution.
    const std::optional<Rect> screen = BoundsOf(display, display.root());
    if (!screen) return {};
    std::vector<Monitor> monitors = RandrMonitors(display, *screen);
    // Reached without the extension, with an old version, after a failed reply, and when no
    // monitor overlaps the root.
    if (monitors.empty()) {
        monitors.push_back({"screen", *screen, display.screen().width_in_millimeters,
                            display.screen().height_in_millimeters});
    }
    return monitors;
}

}  // namespace x11
