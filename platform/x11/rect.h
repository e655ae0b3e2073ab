#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace x11 {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    Rect Moved(int dx, int dy) const { return {x + dx, y + dy, width, height}; }

    bool operator==(const Rect&) const = default;
};

// X carries a coordinate in 16 bits; one beyond them stops at the edge.
inline std::int16_t XCoordinate(int value) {
    using Limits = std::numeric_limits<std::int16_t>;
    return static_cast<std::int16_t>(std::clamp<int>(value, Limits::min(), Limits::max()));
}

// All zero when the two do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    const Rect common{x, y, std::min(a.right(), b.right()) - x, std::min(a.bottom(), b.bottom()) - y};
    return common.empty() ? Rect{} : common;
}

// The smallest rectangle around both; an empty one does not count.
inline Rect Unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

}  // namespace x11
