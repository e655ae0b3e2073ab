/*
 * Reads and writes window properties and walks the window tree, with one or more requests per call
 * and no cache. The typed readers share GetItems, which copies the data out of the reply before
 * that is freed. TopLevelOf climbs from a window to the child of the root, and ClientOf goes down
 * again from there, looking for the window that carries WM_STATE. Failed replies turn into empty
 * results, so a window destroyed halfway needs no special handling by callers.
 */
#include "platform/x11/window.h"

namespace x11 {
namespace {

// The request counts in units of 4 bytes, so this allows 4 MiB; a longer property is cut off
// there.
constexpr std::uint32_t kMaxPropertyWords = 1 << 20;  // room for the largest sets of icons
constexpr int kMaxFrameDepth = 3;                     // window managers nest a client no deeper

template <class Item>
std::vector<Item> GetItems(const Connection& display, xcb_window_t window, std::string_view property) {
    const auto reply = display.Await(
        xcb_get_property_reply, xcb_get_property(display.get(), /*_delete=*/0, window, display.Atom(property),
                                                 XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxPropertyWords));
    // The server reports 8, 16 or 32 bits per item, and 0 for a property that does not exist. A
    // property of another width than Item is treated as absent, since its bytes would be misread.
    if (!reply || reply->format != 8 * sizeof(Item)) return {};
    const auto* items = static_cast<const Item*>(xcb_get_property_value(reply.get()));
    // value_len counts items, not bytes, once the format is known to match.
    return {items, items + reply->value_len};
}

Reply<xcb_query_tree_reply_t> QueryTree(const Connection& display, xcb_window_t window) {
    return display.Await(xcb_query_tree_reply, xcb_query_tree(display.get(), window));
}

// A window manager marks the windows that it manages with WM_STATE.
xcb_window_t FindManaged(const Connection& display, xcb_window_t window, int depth_left) {
    // The type and value of the property do not matter; one that holds any 32-bit item marks the
    // window.
    if (!GetWords(display, window, "WM_STATE").empty()) return window;
    // Called with 3, the search looks at the top level and three generations below it, which
    // bounds the number of round trips.
    if (depth_left == 0) return XCB_NONE;
    // Depth first and from the bottom of the stack up; the first marked window ends the search.
    for (const xcb_window_t child : Children(display, window)) {
        if (const xcb_window_t found = FindManaged(display, child, depth_left - 1)) return found;
    }
    return XCB_NONE;
}

}  // namespace

std::string GetText(const Connection& display, xcb_window_t window, std::string_view property) {
    const std::vector<char> text = GetItems<char>(display, window, property);
    return {text.begin(), text.end()};
}

std::vector<std::uint32_t> GetWords(const Connection& display, xcb_window_t window,
                                    std::string_view property) {
    return GetItems<std::uint32_t>(display, window, property);
}

void SetText(const Connection& display, xcb_window_t window, std::string_view property, std::string_view type,
             std::string_view text) {
    xcb_change_property(display.get(), XCB_PROP_MODE_REPLACE, window, display.Atom(property),
                        display.Atom(type), 8, text.size(), text.data());
}

void SetWords(const Connection& display, xcb_window_t window, std::string_view property,
              std::string_view type, std::span<const std::uint32_t> words) {
    // The length counts 32-bit items, not bytes, as the format before it is 32.
    xcb_change_property(display.get(), XCB_PROP_MODE_REPLACE, window, display.Atom(property),
                        display.Atom(type), 32, words.size(), words.data());
}

std::vector<xcb_window_t> Children(const Connection& display, xcb_window_t window) {
    const auto tree = QueryTree(display, window);
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + tree->children_len};
}

xcb_window_t TopLevelOf(const Connection& display, xcb_window_t window) {
    // Each turn costs one round trip. The root itself has no parent, so window becomes XCB_NONE,
    // the next query fails and the result is XCB_NONE; a window that vanishes on the way ends the
    // loop likewise.
    while (const auto tree = QueryTree(display, window)) {
        if (tree->parent == tree->root) return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

xcb_window_t ClientOf(const Connection& display, xcb_window_t top_level) {
    const xcb_window_t client = FindManaged(display, top_level, kMaxFrameDepth);
    return client ? client : top_level;
}

std::optional<Rect> BoundsOf(const Connection& display, xcb_window_t window) {
    const auto c = display.get();
    // Both requests go out before the first wait, so the two answers cost one round trip instead
    // of two.
    const auto size_cookie = xcb_get_geometry(c, window);
    const auto origin_cookie = xcb_translate_coordinates(c, window, display.root(), 0, 0);
    const auto size = display.Await(xcb_get_geometry_reply, size_cookie);
    const auto origin = display.Await(xcb_translate_coordinates_reply, origin_cookie);
    if (!size || !origin) return std::nullopt;
    // The position comes from translating (0, 0), because the geometry reply gives it relative to
    // the parent: a client at (5, 30) in a borderless frame at (100, 200) lies at (105, 230).
    return Rect{origin->dst_x, origin->dst_y, size->width, size->height};
}

bool IsViewable(const Connection& display, xcb_window_t window) {
    const auto attributes =
        display.Await(xcb_get_window_attributes_reply, xcb_get_window_attributes(display.get(), window));
    // A mapped window with an unmapped ancestor has the state XCB_MAP_STATE_UNVIEWABLE, so testing
    // for anything but unmapped would not do.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace x11
