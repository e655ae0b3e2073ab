#pragma once

#include <vector>

#include "platform/win32/types.h"
#include "platform/x11/connection.h"
#include "platform/x11/rect.h"

// Private to the layer.
namespace win32 {

inline constexpr DWORD kBitsPerPixel = 32;  // the only kind of screen that the layers work on

inline RECT ToRect(const x11::Rect& rect) {
    return {rect.x, rect.y, rect.right(), rect.bottom()};
}

// The monitors, the primary one first; empty when the server has gone.
std::vector<RECT> MonitorLayout(const x11::Connection& display);

}  // namespace win32
