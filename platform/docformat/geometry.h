#pragma once

#include <span>

#include "screenshare/annotation.h"

// Plane geometry, in pixels of the background image.
namespace docformat {

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    bool operator==(const Point&) const = default;
};

// Pulls a point in to SS_ANNO_MAX_COORDINATE.
Point Clamp(Point point);
Point ToPoint(SsAnnoPoint point);
SsAnnoPoint Round(Point point);

// Its edges belong to it, and `low` is never right of or below `high`.
struct Box {
    Point low;
    Point high;

    static Box Between(Point a, Point b);
    // There must be at least one point.
    static Box Around(std::span<const Point> points);

    double width() const { return high.x - low.x; }
    double height() const { return high.y - low.y; }
    Box Grown(double margin) const;
    Box United(const Box& other) const;
    bool Contains(Point point) const;
    bool Overlaps(const Box& other) const;
};

// Both ends may be the same point.
struct Segment {
    Point from;
    Point to;
};

double Distance(const Segment& a, const Segment& b);

// Whether a convex polygon, whose last corner repeats its first, surrounds the point.
bool Surrounds(std::span<const Point> polygon, Point point);

}  // namespace docformat
