/*
 * Keeps a stack of window surfaces and paints it onto a canvas. Notice watches the connection's
 * events and marks the stack as stale when windows open, close, move or change shape. Arrange then
 * reads the windows anew and rebuilds the stack, reusing the surfaces of windows it already knows.
 * Draw gathers what the surfaces have changed and repaints the bounds of it from the background
 * up.
 */
#include "platform/capture/compositor.h"

#include <xcb/shape.h>

#include <algorithm>

#include "platform/x11/window.h"

namespace capture {
namespace {

// A window to draw, with the top-level window that gives its place in the stack. For a desktop
// capture both are the same; a shared window may lie deeper, inside a frame.
struct Layer {
    xcb_window_t window;
    xcb_window_t top_level;
};

void WatchTopLevels(const Server& server, bool watch) {
    // The mask replaces whatever this connection had selected on the root before; the masks of
    // other clients are separate.
    const std::uint32_t mask = watch ? XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(server.get(), server.display().root(), XCB_CW_EVENT_MASK, &mask);
}

// Bottom first. A desktop has hundreds of unmapped ones, so all are asked for at once.
std::vector<xcb_window_t> VisibleTopLevels(const x11::Connection& display) {
    const auto c = display.get();
    const std::vector<xcb_window_t> all = x11::Children(display, display.root());
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(all.size());
    for (const xcb_window_t window : all) {
        cookies.push_back(xcb_get_window_attributes(c, window));
    }
    std::vector<xcb_window_t> visible;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto attributes = display.Await(xcb_get_window_attributes_reply, cookies[i]);
        // A window may close between the two requests and then has no attributes. Input-only
        // windows are passed over since they have no pixels.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT) {
            visible.push_back(all[i]);
        }
    }
    return visible;
}

std::vector<Layer> SharedLayers(const x11::Connection& display, const std::set<xcb_window_t>& shared) {
    std::vector<Layer> layers;
    for (const xcb_window_t window : shared) {
        if (x11::IsViewable(display, window)) layers.push_back({window, x11::TopLevelOf(display, window)});
    }
    return layers;
}

// The bounds of the window's shape, border included.
x11::Rect CoveredArea(const x11::Connection& display, xcb_window_t window) {
    const std::optional<x11::Rect> bounds = x11::BoundsOf(display, window);
    const auto shape =
        display.Await(xcb_shape_query_extents_reply, xcb_shape_query_extents(display.get(), window));
    if (!bounds || !shape) return {};
    // The extents count from the window's own origin: a border of 2 makes them start at -2, so a
    // window at x 100 covers the screen from x 98.
    return {bounds->x + shape->bounding_shape_extents_x, bounds->y + shape->bounding_shape_extents_y,
            shape->bounding_shape_extents_width, shape->bounding_shape_extents_height};
}

// What to draw, bottom first, and where the screen shows something that must not get into it.
struct Scene {
    std::vector<Layer> layers;
    std::vector<x11::Rect> excluded_areas;
};

Scene ReadScene(const x11::Connection& display, const Selection& selection) {
    std::set<xcb_window_t> excluded;
    for (const xcb_window_t window : selection.Excluded()) {
        // The selection may name a window inside a frame, while the loop below compares top-level
        // windows.
        excluded.insert(x11::TopLevelOf(display, window));
    }
    const std::vector<Layer> shared = SharedLayers(display, selection.shared);

    Scene scene;
    // This walk sets the drawing order, since the shared windows come from a set that is sorted by
    // id. Exclusion is tested first, so a shared window inside an excluded top-level one is not
    // drawn.
    for (const xcb_window_t top_level : VisibleTopLevels(display)) {
        if (excluded.contains(top_level)) {
            scene.excluded_areas.push_back(CoveredArea(display, top_level));
        } else if (selection.only_shared) {
            std::copy_if(shared.begin(), shared.end(), std::back_inserter(scene.layers),
                         [&](const Layer& layer) { return layer.top_level == top_level; });
        } else {
            scene.layers.push_back({top_level, top_level});
        }
    }
    return scene;
}

}  // namespace

Compositor::Compositor(const Server& server, const x11::Rect& area)
    : server_(server), area_(area), canvas_(server, area) {
    WatchTopLevels(server_, true);
}

Compositor::~Compositor() {
    WatchTopLevels(server_, false);
}

void Compositor::Notice(const xcb_generic_event_t& event) {
    const int type = event.response_type;
    // The core events from 17 to 26 lie in this range, among them unmap, map, reparent and
    // configure.
    const bool structural = type >= XCB_DESTROY_NOTIFY && type <= XCB_CIRCULATE_NOTIFY;
    needs_arranging_ |= structural || type == server_.shape_event();
    if (type == XCB_DESTROY_NOTIFY) {
        // Its id may come back before the next arrangement.
        const xcb_window_t closed = reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window;
        std::erase_if(surfaces_, [&](const auto& surface) { return surface->window() == closed; });
    }
    for (const auto& surface : surfaces_) {
        surface->Notice(event);
    }
}

void Compositor::Arrange(const Selection& selection) {
    const Scene scene = ReadScene(server_.display(), selection);
    std::vector<std::unique_ptr<WindowSurface>> arranged;
    for (const Layer& layer : scene.layers) {
        const std::optional<x11::Rect> bounds = x11::BoundsOf(server_.display(), layer.window);
        if (!bounds || Intersect(*bounds, area_).empty()) continue;
        // In an application share, all that the screen showed at the window's place is private.
        const std::vector<x11::Rect> distrusted =
            selection.only_shared ? std::vector{*bounds} : scene.excluded_areas;
        // Moves a known surface out of the old list, so what is left there when the lists are
        // exchanged belongs to windows no longer drawn, and is destroyed.
        arranged.push_back(TakeSurface(layer.window));
        arranged.back()->Update(layer.top_level, *bounds, distrusted, selection.shadow);
    }
    surfaces_ = std::move(arranged);
    needs_arranging_ = false;
}

std::unique_ptr<WindowSurface> Compositor::TakeSurface(xcb_window_t window) {
    const auto known = std::find_if(surfaces_.begin(), surfaces_.end(),
                                    [&](const auto& surface) { return surface->window() == window; });
    if (known == surfaces_.end()) return std::make_unique<WindowSurface>(server_, window);
    std::unique_ptr<WindowSurface> surface = std::move(*known);
    // The entry must go at once: it is null after the move, and the next search reads through
    // every pointer in the list.
    surfaces_.erase(known);
    return surface;
}

x11::Rect Compositor::Draw(const Selection& selection, x11::Rect part) {
    for (const auto& surface : surfaces_) {
        // All damage is collected before anything is painted, because the background wipes the
        // whole part and every window that crosses it must then be drawn again.
        part = Unite(part, Intersect(surface->TakeDamage(), area_));
    }
    if (part.empty()) return part;

    if (selection.only_shared) {
        canvas_.Fill(part, selection.clip);
    } else {
        canvas_.PaintRootBackground(part);
    }
    // Bottom first, so that upper windows cover lower ones.
    for (const auto& surface : surfaces_) {
        surface->DrawOn(canvas_, part);
    }
    return part;
}

}  // namespace capture
