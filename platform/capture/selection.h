/*
 * Holds which windows a capture shows or leaves out, as sets of window ids, with the colours that
 * go with them.
 */
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <set>

namespace capture {

using Colour = std::uint32_t;  // 0xRRGGBB

// What a capture shows of its monitor.
struct Selection {
    bool only_shared = false;  // an application share
    std::set<xcb_window_t> shared;
    std::set<xcb_window_t> transparent;
    std::set<xcb_window_t> ignored;
    Colour shadow = 0;
    Colour clip = 0;

    bool IsWholeScreen() const { return !only_shared && transparent.empty() && ignored.empty(); }

    std::set<xcb_window_t> Excluded() const {
        std::set<xcb_window_t> excluded = transparent;
        excluded.insert(ignored.begin(), ignored.end());
        return excluded;
    }

    // The server may give the id of a destroyed window to a new one, which would then inherit the
    // old choice.
    void Forget(xcb_window_t window) {
        shared.erase(window);
        transparent.erase(window);
        ignored.erase(window);
    }
};

}  // namespace capture
