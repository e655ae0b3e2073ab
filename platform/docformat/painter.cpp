/*
 * Draws the marks of a page with cairo, straight into the pixels of the target. PaintMarks sets up
 * the clip and the scale, after which everything below it works in page coordinates. PaintLayers
 * picks the marks that touch the clip and goes through them in several passes, and PaintMark
 * chooses the routine for each type. The helpers share one context, so a color, dash or path set
 * by one lasts until another replaces it. The page background is not drawn here.
 */
#include "platform/docformat/painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace docformat {
namespace {

using CairoSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Cairo = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void SetColor(cairo_t* cairo, COLORREF color) {
    cairo_set_source_rgb(cairo, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

// A pen of odd width runs through the middle of its pixels, so that straight edges stay sharp.
void TracePath(cairo_t* cairo, std::span<const Point> points, const Pen& pen) {
    // At a scale of 1, a line of width 1 at x = 10 would cover 9.5 to 10.5 and blur over two
    // pixels. Shifted by 0.5 it covers 10 to 11. A width of 2 needs no shift.
    const double shift = std::lround(pen.width) % 2 ? 0.5 : 0;
    cairo_move_to(cairo, points[0].x + shift, points[0].y + shift);
    // The first point is visited again, so a single point still gives a line of zero length, which
    // the round caps turn into a dot. There must be at least one point.
    for (const Point point : points) {
        cairo_line_to(cairo, point.x + shift, point.y + shift);
    }
}

void Stroke(cairo_t* cairo, std::span<const Point> points, const Pen& pen) {
    const double dashes[] = {2 * pen.width, 3 * pen.width};
    // A count of 0 switches dashes off, so none are left over from an earlier stroke. A dashed pen
    // of width 2 draws 4 and skips 6.
    cairo_set_dash(cairo, dashes, pen.style == SS_PEN_DASHED ? 2 : 0, 0);
    cairo_set_line_width(cairo, pen.width);
    SetColor(cairo, pen.color);
    TracePath(cairo, points, pen);
    cairo_stroke(cairo);
}

// In pieces, because the time for one path grows with the square of how often it crosses itself.
void PaintStroke(cairo_t* cairo, const Mark& mark, const Box& visible) {
    constexpr std::size_t kSegmentsAtOnce = 16;
    const std::span<const Point> points = mark.points;
    for (std::size_t first = 0; first < points.size(); first += kSegmentsAtOnce) {
        // The extra point joins a piece to the next: the first has points 0 to 16 and the second
        // starts at 16. Of 33 points the last piece has only point 32, which is drawn as a dot on
        // the end of the line.
        const auto piece = points.subspan(first, std::min(kSegmentsAtOnce + 1, points.size() - first));
        if (Box::Around(piece).Grown(mark.pen.width).Overlaps(visible)) {
            // The pen's own style is not used; a dash pattern would start afresh with each piece.
            Stroke(cairo, piece, {SS_PEN_SOLID, mark.pen.color, mark.pen.width});
        }
    }
}

void PaintShape(cairo_t* cairo, const Mark& mark) {
    const std::vector<Point> outline = mark.Outline();
    // The fill comes first so that the outline lies over its edge. A pen of width 0 leaves the
    // shape without an outline.
    if (mark.IsSolid()) {
        SetColor(cairo, mark.brush.dwColor);
        TracePath(cairo, outline, mark.pen);
        cairo_fill(cairo);
    }
    if (mark.pen.width > 0) Stroke(cairo, outline, mark.pen);
}

void PaintText(cairo_t* cairo, const Mark& mark) {
    SetColor(cairo, mark.text.color);
    cairo_move_to(cairo, mark.points[0].x, mark.points[0].y);
    Show(cairo, mark.text);
    // Drops what is left of the path, so that it does not become part of the next shape.
    cairo_new_path(cairo);
}

void PaintPicture(cairo_t* cairo, const Picture& picture, const Box& frame) {
    // A scale of zero would put the context into an error state, and nothing more would be drawn.
    if (frame.width() < 1 || frame.height() < 1) return;

    // Cairo expects colors already multiplied by alpha. `i | 3` is the alpha byte of the same
    // pixel, for example 7 for i = 5, and it is left unchanged itself. A color of 200 with an
    // alpha of 128 becomes 200 * 128 / 255 = 100.
    std::vector<std::uint8_t> premultiplied = picture.pixels;
    for (std::size_t i = 0; i < premultiplied.size(); ++i) {
        if (i % 4 != 3)
            premultiplied[i] = static_cast<std::uint8_t>(picture.pixels[i] * picture.pixels[i | 3] / 255);
    }
    const int width = static_cast<int>(picture.width);
    const int height = static_cast<int>(picture.height);
    // The surface borrows the buffer without copying it, so `premultiplied` must outlive it.
    const CairoSurface image(cairo_image_surface_create_for_data(premultiplied.data(), CAIRO_FORMAT_ARGB32,
                                                                 width, height, width * 4),
                             cairo_surface_destroy);

    cairo_save(cairo);
    cairo_translate(cairo, frame.low.x, frame.low.y);
    cairo_scale(cairo, frame.width() / width, frame.height() / height);
    cairo_set_source_surface(cairo, image.get(), 0, 0);
    // Without this, the edges of a scaled picture would blend with the transparency around it.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_fill(cairo);
    // This also makes the context let go of the image before its pixels are freed.
    cairo_restore(cairo);
}

void PaintMark(cairo_t* cairo, const Mark& mark, const Box& visible) {
    if (mark.type == SS_ANNO_TYPE_TEXT) {
        PaintText(cairo, mark);
    } else if (mark.type == SS_ANNO_TYPE_PICTURE) {
        // A mark of this type must have a picture, as it is dereferenced unchecked.
        PaintPicture(cairo, *mark.picture, mark.Frame());
    } else if (mark.IsStroke()) {
        PaintStroke(cairo, mark, visible);
    } else {
        PaintShape(cairo, mark);
    }
}

void PaintFrame(cairo_t* cairo, const Box& frame, COLORREF color) {
    Stroke(cairo, Corners(frame), {SS_PEN_DASHED, color, 1});
}

void PaintSelection(cairo_t* cairo, const Mark& mark, COLORREF color) {
    // This comes first because it also sets the color with which the handles are filled.
    PaintFrame(cairo, mark.Frame(), color);
    for (const Handle& handle : mark.Handles()) {
        const Box square = Box{handle.at, handle.at}.Grown(kHandleRadius);
        cairo_rectangle(cairo, square.low.x, square.low.y, square.width(), square.height());
        cairo_fill(cairo);
    }
}

// From the bottom up: the marks, the one being made, the selection, and the laser pointers.
void PaintLayers(cairo_t* cairo, const Page& page, COLORREF selection_color) {
    Box visible;
    // The extents come back in page coordinates because the scale is already set, so they can be
    // compared with the bounds of the marks.
    cairo_clip_extents(cairo, &visible.low.x, &visible.low.y, &visible.high.x, &visible.high.y);
    std::vector<const Mark*> shown;
    for (const Mark& mark : page.marks()) {
        // A hidden mark is left out of every pass, so its selection frame is not drawn either.
        if (!mark.hidden && mark.Bounds().Overlaps(visible)) shown.push_back(&mark);
    }

    for (const Mark* mark : shown) {
        if (!mark->laser) PaintMark(cairo, *mark, visible);
    }
    if (page.draft()) PaintMark(cairo, *page.draft(), visible);
    for (const Mark* mark : shown) {
        if (mark->selected) PaintSelection(cairo, *mark, selection_color);
    }
    if (page.band()) PaintFrame(cairo, Box::Between(page.band()->from, page.band()->to), selection_color);
    for (const Mark* mark : shown) {
        if (mark->laser) PaintMark(cairo, *mark, visible);
    }
}

}  // namespace

void PaintMarks(const Page& page, COLORREF selection_color, const win32::Pixels& target, bool has_alpha,
                const RECT& area) {
    const CairoSurface surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.top_row),
                                            has_alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                            target.width, target.height, target.stride),
        cairo_surface_destroy);
    const Cairo cairo(cairo_create(surface.get()), cairo_destroy);
    cairo_rectangle(cairo.get(), area.left, area.top, area.right - area.left, area.bottom - area.top);
    // `area` is in target pixels, so the clip must be set before the scale.
    cairo_clip(cairo.get());
    // A page 800 wide on a target 400 wide gives 0.5. Pen widths and handles shrink along with it.
    cairo_scale(cairo.get(), static_cast<double>(target.width) / page.size().cx,
                static_cast<double>(target.height) / page.size().cy);
    cairo_set_line_cap(cairo.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo.get(), CAIRO_LINE_JOIN_ROUND);
    PaintLayers(cairo.get(), page, selection_color);
}

}  // namespace docformat
