#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/x11/connection.h"
#include "platform/x11/rect.h"

// Properties and the window tree. A window may vanish at any moment; the answer is then empty or XCB_NONE.
namespace x11 {

// The bytes of an 8-bit property of any type.
std::string GetText(const Connection& display, xcb_window_t window, std::string_view property);

// The items of a 32-bit property of any type: numbers, atoms or windows.
std::vector<std::uint32_t> GetWords(const Connection& display, xcb_window_t window,
                                    std::string_view property);

// Neither flushes. `type` names an atom: "STRING", "UTF8_STRING"; "CARDINAL", "ATOM", "WINDOW".
void SetText(const Connection& display, xcb_window_t window, std::string_view property, std::string_view type,
             std::string_view text);
void SetWords(const Connection& display, xcb_window_t window, std::string_view property,
              std::string_view type, std::span<const std::uint32_t> words);

// From the bottom of the stack to its top.
std::vector<xcb_window_t> Children(const Connection& display, xcb_window_t window);

// The child of the root that holds the window: its window manager's frame, or else the window itself.
xcb_window_t TopLevelOf(const Connection& display, xcb_window_t window);

// The application's window inside a window manager's frame, or `top_level` itself when it is no frame.
xcb_window_t ClientOf(const Connection& display, xcb_window_t top_level);

// The window's inside, in root coordinates.
std::optional<Rect> BoundsOf(const Connection& display, xcb_window_t window);

// Whether the window and all its ancestors are mapped.
bool IsViewable(const Connection& display, xcb_window_t window);

}  // namespace x11
