#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/docformat/geometry.h"
#include "platform/docformat/text.h"

namespace docformat {

inline constexpr std::size_t kMaxPoints = 4096;

// From the middle of a selected mark's handle to its edge.
inline constexpr double kHandleRadius = 4;

struct Pen {
    std::uint32_t style = SS_PEN_SOLID;
    std::uint32_t color = 0;
    double width = 0;  // 0 draws no outline
};

struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;  // as in SsAnnoPicture
};

struct Handle {
    Point at;
    SsAnnoGrip grip_x;
    SsAnnoGrip grip_y;
};

// One annotation or laser pointer.
struct Mark {
    std::uint32_t id = 0;
    std::uint32_t user = 0;
    std::uint32_t type = SS_ANNO_TYPE_SHAPE;
    std::uint32_t sub_type = 0;
    bool laser = false;
    // Never empty. A stroke has its path, a text its top-left corner, and the rest two ends or corners.
    std::vector<Point> points;
    Pen pen;
    SsAnnoBrush brush;
    Text text;
    std::shared_ptr<const Picture> picture;

    // What is not sent to peers.
    TextExtents text_extents;
    bool selected = false;
    bool hidden = false;

    bool IsShape(SsAnnoShape shape) const { return type == SS_ANNO_TYPE_SHAPE && sub_type == shape; }
    bool IsStroke() const { return IsShape(SS_SHAPE_FREEHAND) || IsShape(SS_SHAPE_PAINT); }
    // Whether it covers the inside of its outline.
    bool IsSolid() const;

    // Around its points, or its lines of text.
    Box Frame() const;
    // Around all that is drawn for it, its handles included.
    Box Bounds() const;
    // The path of its pen, or the edge of its frame.
    std::vector<Point> Outline() const;
    // Where it can be resized.
    std::vector<Handle> Handles() const;

    bool Touches(const Segment& segment) const;
    bool Touches(const Box& box) const;

    void SetText(Text new_text);
    // Moves it to the same place of a background image of another size.
    void Rescale(SsSize from, SsSize to);
};

// The corners in turn, and the first again.
std::vector<Point> Corners(const Box& box);

// The rules for what a host or a peer may give.
bool IsKnownShape(std::uint32_t sub_type);
bool IsValid(const Pen& pen);
bool IsValid(const SsAnnoBrush& brush);
bool IsValid(const Text& text);
bool IsValidPictureSize(std::uint32_t width, std::uint32_t height);

}  // namespace docformat
