/*
 * Derives a mark's frame, outline and handles from its points or its measured text, tests it
 * against segments and boxes, and rescales it. A hit test first compares frames, then measures the
 * distance to each piece of the outline, and last looks inside solid marks. The geometry of a text
 * rests on text_extents, so whatever changes the text must measure it again, as SetText and
 * Rescale do. The functions at the end hold the limits that the decoder and the editing calls both
 * apply.
 */
#include "platform/docformat/mark.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace docformat {
namespace {

// How far beside a mark a hit still counts.
constexpr double kHitTolerance = 3;

std::vector<Point> Ellipse(const Box& box) {
    constexpr int kSides = 128;
    std::vector<Point> points;
    for (int i = 0; i <= kSides; ++i) {
        // The remainder brings the last step back to angle 0, so the path ends on exactly its
        // first point. The sine of a full turn is not quite 0 in floating point.
        const double angle = 2 * std::numbers::pi * (i % kSides) / kSides;
        points.push_back(box.low + Point{box.width() * (1 + std::cos(angle)) / 2,
                                         box.height() * (1 + std::sin(angle)) / 2});
    }
    return points;
}

// A grip of 1 gives `high`, -1 gives `low` and 0 the middle: between 10 and 30 that is (40 + 20) /
// 2 = 30, (40 - 20) / 2 = 10 and 40 / 2 = 20.
double AtGrip(double low, double high, SsAnnoGrip grip) {
    return (low + high + static_cast<int>(grip) * (high - low)) / 2;
}

// What is there at all stays visible, and within its limit.
double ScaleSize(double size, double factor, double limit) {
    // A width of 2 scaled by 0.25 would be 0.5 and is raised to 1, but 0 stays 0 because such a
    // pen draws no outline.
    return size > 0 ? std::clamp(size * factor, 1.0, limit) : 0;
}

}  // namespace

bool Mark::IsSolid() const {
    if (type != SS_ANNO_TYPE_SHAPE) return true;
    return brush.dwStyle == SS_BRUSH_SOLID && (IsShape(SS_SHAPE_RECTANGLE) || IsShape(SS_SHAPE_ELLIPSE));
}

Box Mark::Frame() const {
    if (type != SS_ANNO_TYPE_TEXT) return Box::Around(points);
    return {points[0] + text_extents.lines.low, points[0] + text_extents.lines.high};
}

Box Mark::Bounds() const {
    const Box ink{points[0] + text_extents.ink.low, points[0] + text_extents.ink.high};
    // Half of the pen lies outside the path, and so does half of a handle, so the wider of the two
    // counts. A pen of 2 gives max(1, 4) + 1 = 5, a pen of 16 gives 9.
    return Frame().United(ink).Grown(std::max(pen.width / 2, kHandleRadius) + 1);
}

std::vector<Point> Mark::Outline() const {
    if (IsStroke() || IsShape(SS_SHAPE_LINE)) return points;
    return IsShape(SS_SHAPE_ELLIPSE) ? Ellipse(Frame()) : Corners(Frame());
}

std::vector<Handle> Mark::Handles() const {
    std::vector<Handle> handles;
    if (type == SS_ANNO_TYPE_TEXT) return handles;

    const Box frame = Frame();
    // The high corner comes first and the middles of the sides come after the corners of the same
    // row. A rectangle has eight handles, a horizontal line only the two at its ends.
    for (const SsAnnoGrip y : {SS_GRIP_HIGH, SS_GRIP_LOW, SS_GRIP_NONE}) {
        for (const SsAnnoGrip x : {SS_GRIP_HIGH, SS_GRIP_LOW, SS_GRIP_NONE}) {
            // A mark without width or height cannot be stretched that way.
            if ((x && frame.width() == 0) || (y && frame.height() == 0) || (!x && !y)) continue;
            handles.push_back(
                {{AtGrip(frame.low.x, frame.high.x, x), AtGrip(frame.low.y, frame.high.y, y)}, x, y});
        }
    }
    return handles;
}

bool Mark::Touches(const Segment& segment) const {
    const double reach = pen.width / 2 + kHitTolerance;
    // Spares the outline, which has 129 points for an ellipse, when the segment is clearly out of
    // reach.
    if (!Frame().Grown(reach).Overlaps(Box::Between(segment.from, segment.to))) return false;

    const std::vector<Point> outline = Outline();
    Point previous = outline.front();
    for (const Point point : outline) {
        // In the first round both ends are the same point, which lets a stroke of a single point
        // be hit.
        if (Distance({previous, point}, segment) <= reach) return true;
        previous = point;
    }
    // The segment meets no edge here, so it is inside or outside as a whole and one of its ends is
    // enough to tell.
    return IsSolid() && Surrounds(outline, segment.from);
}

// A box drawn wholly within a solid mark touches it, because the test of each side also looks
// inside the mark. Within a mark that is not solid it touches nothing unless it comes near the
// outline.
bool Mark::Touches(const Box& box) const {
    const std::vector<Point> corners = Corners(box);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        if (Touches(Segment{corners[i - 1], corners[i]})) return true;
    }
    // It meets no edge, so it lies wholly inside or wholly outside.
    return box.Contains(Outline().front());
}

void Mark::SetText(Text new_text) {
    text = std::move(new_text);
    text_extents = Measure(text);
}

// `from` must have no side of 0, since both are divisors. From 800 by 600 to 1600 by 600, x
// doubles and y stays. Pen width and font size have one value for both directions and follow the
// width, so a pen of 2 becomes 4.
void Mark::Rescale(SsSize from, SsSize to) {
    const double x_factor = static_cast<double>(to.cx) / from.cx;
    const double y_factor = static_cast<double>(to.cy) / from.cy;
    for (Point& point : points) {
        point = Clamp({point.x * x_factor, point.y * y_factor});
    }
    pen.width = ScaleSize(pen.width, x_factor, SS_ANNO_MAX_PEN_WIDTH);
    if (type == SS_ANNO_TYPE_TEXT) {
        text.font_size = ScaleSize(text.font_size, x_factor, SS_ANNO_MAX_FONT_SIZE);
        text_extents = Measure(text);
    }
}

std::vector<Point> Corners(const Box& box) {
    return {box.low, {box.high.x, box.low.y}, box.high, {box.low.x, box.high.y}, box.low};
}

bool IsKnownShape(std::uint32_t sub_type) {
    return sub_type >= SS_SHAPE_FREEHAND && sub_type <= SS_SHAPE_PAINT;
}

bool IsValid(const Pen& pen) {
    // A negative width passes, so ReadContent, which reads signed lengths, tests for that itself.
    return pen.style <= SS_PEN_DASHED && pen.width <= SS_ANNO_MAX_PEN_WIDTH;
}

bool IsValid(const SsAnnoBrush& brush) {
    return brush.dwStyle <= SS_BRUSH_SOLID;
}

bool IsValid(const Text& text) {
    const auto fits = [](const std::string& part, std::size_t buffer_size) {
        // A part must be shorter than its buffer to leave room for the terminator.
        return !part.empty() && part.size() < buffer_size && IsWellFormed(part);
    };
    return text.font_size >= 1 && text.font_size <= SS_ANNO_MAX_FONT_SIZE &&
           fits(text.words, sizeof SsAnnoText::szText) &&
           fits(text.font_family, sizeof SsAnnoText::szFontFamily);
}

bool IsValidPictureSize(std::uint32_t width, std::uint32_t height) {
    return std::min(width, height) >= 1 && std::max(width, height) <= SS_ANNO_MAX_PICTURE_SIDE;
}

}  // namespace docformat
