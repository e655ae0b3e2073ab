#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screenshare/records.h"

namespace host {

// What a node shares: a monitor, some windows on it, or a camera.
struct Source {
    std::optional<std::uint32_t> monitor;  // the primary one by default
    std::vector<SsWindow> windows;
    std::string camera;
};

struct NodeOptions {
    std::string socket;
    bool share_at_once = false;
    Source source;
    std::optional<SsSize> window_size;  // the picture's by default
};

}  // namespace host
