/*
 * Computes the distances, boxes and inside tests that hit testing rests on. Side, a cross product,
 * serves both to tell whether two segments cross and whether a polygon surrounds a point. A single
 * point is treated as a box without size, so Box::United gathers points and Box::Overlaps also
 * answers Contains. Points given as SsAnnoPoint enter through ToPoint, which limits them, and
 * leave through Round.
 */
#include "platform/docformat/geometry.h"

#include <algorithm>
#include <cmath>

namespace docformat {
namespace {

// Its sign tells on which side of the segment's line the point lies.
double Side(const Segment& segment, Point point) {
    const Point along = segment.to - segment.from;
    const Point away = point - segment.from;
    return along.x * away.y - along.y * away.x;
}

// The product is negative only when the ends of `a` lie strictly on opposite sides of b's line. An
// end on the line gives 0, and Distance then finds the contact through its end distances.
bool Straddles(const Segment& a, const Segment& b) {
    return Side(b, a.from) * Side(b, a.to) < 0;
}

double Distance(const Segment& segment, Point point) {
    const Point along = segment.to - segment.from;
    const Point away = point - segment.from;
    const double square = along.x * along.x + along.y * along.y;
    // The nearest place as a fraction of the way, held to the segment. From (0, 0) to (10, 0) with
    // the point (13, 4), 1.3 becomes 1 and the distance is hypot(3, 4) = 5. When both ends are one
    // point, 0 avoids a division by zero.
    const double t = square > 0 ? std::clamp((away.x * along.x + away.y * along.y) / square, 0.0, 1.0) : 0;
    return std::hypot(away.x - t * along.x, away.y - t * along.y);
}

}  // namespace

Point Clamp(Point point) {
    constexpr double kLimit = SS_ANNO_MAX_COORDINATE;
    return {std::clamp(point.x, -kLimit, kLimit), std::clamp(point.y, -kLimit, kLimit)};
}

Point ToPoint(SsAnnoPoint point) {
    return Clamp({static_cast<double>(point.x), static_cast<double>(point.y)});
}

SsAnnoPoint Round(Point point) {
    return {static_cast<std::int32_t>(std::lround(point.x)), static_cast<std::int32_t>(std::lround(point.y))};
}

Box Box::Between(Point a, Point b) {
    return Box{a, a}.United({b, b});
}

Box Box::Around(std::span<const Point> points) {
    // Starting from a default Box would pull the origin into the result.
    Box box{points.front(), points.front()};
    for (const Point point : points) {
        box = box.United({point, point});
    }
    return box;
}

Box Box::Grown(double margin) const {
    return {low - Point{margin, margin}, high + Point{margin, margin}};
}

Box Box::United(const Box& other) const {
    return {{std::min(low.x, other.low.x), std::min(low.y, other.low.y)},
            {std::max(high.x, other.high.x), std::max(high.y, other.high.y)}};
}

bool Box::Contains(Point point) const {
    return Overlaps({point, point});
}

bool Box::Overlaps(const Box& other) const {
    return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y && other.low.y <= high.y;
}

double Distance(const Segment& a, const Segment& b) {
    if (Straddles(a, b) && Straddles(b, a)) return 0;
    return std::min({Distance(a, b.from), Distance(a, b.to), Distance(b, a.from), Distance(b, a.to)});
}

// Either winding will do, since the point only has to be on the same side throughout. A point on
// an edge sets no flag for that edge and so still counts as surrounded, while a polygon without
// area surrounds nothing.
bool Surrounds(std::span<const Point> polygon, Point point) {
    bool left = false;
    bool right = false;
    for (std::size_t i = 1; i < polygon.size(); ++i) {
        const double side = Side({polygon[i - 1], polygon[i]}, point);
        left |= side < 0;
        right |= side > 0;
    }
    return left != right;
}

}  // namespace docformat
