#pragma once

#include <string>
#include <vector>

#include "platform/x11/connection.h"
#include "platform/x11/rect.h"

namespace x11 {

struct Monitor {
    std::string name;
    Rect bounds;       // in root coordinates, and inside the root
    int width_mm = 0;  // 0 when unknown
    int height_mm = 0;
};

// The monitors as they are now, the primary one first. Where RandR names none, the whole screen is the one
// monitor. Empty only when the server has gone.
std::vector<Monitor> Monitors(const Connection& display);

}  // namespace x11
