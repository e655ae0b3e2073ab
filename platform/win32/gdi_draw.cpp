/*
 * Fills, copies and stretches pixels between contexts. Each drawing call checks its handles and
 * coordinates, works out the target rectangle and hands `DrawClipped` a callback, which runs
 * inside the target's `Write` for the visible part only. `BitBlt` and `StretchBlt` nest a `Read`
 * of the source in it, so that both pixel areas are at hand together. The rows are then painted by
 * a plain fill, by `Copy`, or by cairo in `Stretch`.
 */
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/win32/gdi_objects.h"

using win32::Fail;
using win32::Pixels;
using namespace win32::gdi;

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Canvas = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Within this range no sum of a few coordinates overflows.
bool InRange(std::initializer_list<int> coordinates) {
    // This is 134217728, a sixteenth of 2^31, so even fifteen such values add up without overflow.
    constexpr int kLimit = 1 << 27;
    return std::min(coordinates) >= -kLimit && std::max(coordinates) <= kLimit;
}

bool IsCopy(DWORD operation) {
    return (operation & ~CAPTUREBLT) == SRCCOPY;
}

// Lets `draw` paint the part of `wanted` that the context has.
template <class Draw>
BOOL DrawClipped(Context& context, const x11::Rect& wanted, Draw draw) {
    const x11::Rect bounds = context.Bounds();
    // Empty bounds mean that there is nothing to draw on, which is an error. A wanted area that
    // merely misses the bounds succeeds without drawing.
    if (bounds.empty()) return Fail(ERROR_INVALID_HANDLE, FALSE);
    const x11::Rect area = Intersect(wanted, bounds);
    if (area.empty()) return TRUE;
    const bool drawn = context.Write(area, [&](const Pixels& target) { return draw(target, area); });
    return drawn ? TRUE : Fail(ERROR_INVALID_HANDLE, FALSE);
}

// The two may be overlapping areas of one bitmap.
void Copy(const Pixels& source, const Pixels& target) {
    // Overlapping rows must be read before they are overwritten, so a target at the lower address
    // is copied in ascending address order, and otherwise in descending order. The sign of the
    // stride tells whether row 0 is the lowest address or the highest. Moving a top-down picture
    // one row down puts the target higher, so the last row goes first. `std::less` also orders
    // pointers into unrelated buffers, and `memmove` handles overlap within a row.
    const bool from_the_top = std::less{}(target.top_row, source.top_row) == (target.stride > 0);
    for (int row = 0; row < target.height; ++row) {
        const int y = from_the_top ? row : target.height - 1 - row;
        std::memmove(target.Row(y), source.Row(y), target.width * sizeof(std::uint32_t));
    }
}

// The surface borrows the pixels without copying them, so they must outlive it. In this format
// cairo ignores the fourth byte.
Surface Wrap(const Pixels& pixels) {
    return {
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.top_row),
                                            CAIRO_FORMAT_RGB24, pixels.width, pixels.height, pixels.stride),
        cairo_surface_destroy};
}

// Stretches all of the source over `place`, which may stick out of the target.
bool Stretch(const Pixels& source, const Pixels& target, const x11::Rect& place, int mode) {
    // The canvas takes its own reference to the surface, so the temporary wrapper may go at once.
    const Canvas canvas(cairo_create(Wrap(target).get()), cairo_destroy);
    cairo_t* const cr = canvas.get();
    // Moving comes before scaling, so that `place.x` and `place.y` stay in target pixels. With
    // `place.x` = 10 and a source 100 wide stretched to 200, source column 50 lands at 10 + 50 * 2
    // = 110.
    cairo_translate(cr, place.x, place.y);
    cairo_scale(cr, 1.0 * place.width / source.width, 1.0 * place.height / source.height);
    cairo_set_source_surface(cr, Wrap(source).get(), 0, 0);
    // Repeats the edge pixels outwards; otherwise a smoothing filter would blend the border with
    // the emptiness outside the source.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             mode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    // A cairo context keeps its first error and ignores later calls, so one check at the end
    // covers them all.
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const auto context = Find<Context>(dc);
    const auto color = win32::ColorOf(brush);
    if (!context || !color) return Fail(ERROR_INVALID_HANDLE, FALSE);
    if (!rect || !InRange({rect->left, rect->top, rect->right, rect->bottom})) {
        return Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    const x11::Rect wanted{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
    return DrawClipped(*context, wanted, [&](const Pixels& pixels, const x11::Rect&) {
        for (int y = 0; y < pixels.height; ++y) {
            std::fill_n(pixels.Row(y), pixels.width, win32::ToPixel(*color));
        }
        return true;
    });
}

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int source_x, int source_y,
            DWORD operation) {
    const auto to = Find<Context>(target);
    const auto from = Find<Context>(source);
    const x11::Rect readable = from ? from->Bounds() : x11::Rect{};
    if (!to || readable.empty()) return Fail(ERROR_INVALID_HANDLE, FALSE);
    if (!IsCopy(operation) || !InRange({x, y, width, height, source_x, source_y})) {
        return Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    // Moves the source's bounds into target coordinates, which drops pixels that the source lacks.
    // With a source 100 wide, `source_x` = 80, `x` = 0 and `width` = 50, the bounds span -80 to
    // 20, and 20 columns remain.
    const x11::Rect wanted = Intersect({x, y, width, height}, readable.Moved(x - source_x, y - source_y));
    return DrawClipped(*to, wanted, [&](const Pixels& pixels, const x11::Rect& area) {
        // The opposite shift leads from the clipped target area back to its source pixels. Both
        // views thus have the same size, as `Copy` requires.
        return from->Read(area.Moved(source_x - x, source_y - y), [&](const Pixels& read) {
            Copy(read, pixels);
            return true;
        });
    });
}

BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                int source_width, int source_height, DWORD operation) {
    const auto to = Find<Context>(target);
    const auto from = Find<Context>(source);
    if (!to || !from) return Fail(ERROR_INVALID_HANDLE, FALSE);
    const x11::Rect source_area{source_x, source_y, source_width, source_height};
    // The range check must stay ahead of `Intersect`, whose arithmetic relies on moderate
    // coordinates.
    if (!IsCopy(operation) ||
        !InRange({x, y, width, height, source_x, source_y, source_width, source_height}) ||
        source_area.empty() || Intersect(source_area, from->Bounds()) != source_area) {
        return Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    const x11::Rect wanted{x, y, width, height};
    return DrawClipped(*to, wanted, [&](const Pixels& pixels, const x11::Rect& area) {
        return from->Read(source_area, [&](const Pixels& read) {
            // `pixels` begins at the clipped area's corner, so the full rectangle is expressed
            // relative to it. For a target at x = -30 clipped to 0, the place starts at -30, and
            // the scale remains that of the whole picture.
            return Stretch(read, pixels, wanted.Moved(-area.x, -area.y), to->stretch_mode);
        });
    });
}

int SetStretchBltMode(HDC dc, int mode) {
    const auto context = Find<Context>(dc);
    // Swaps the mode and returns the former one in a single step, so a caller can restore it
    // later.
    return context ? context->stretch_mode.exchange(mode) : Fail(ERROR_INVALID_HANDLE, 0);
}
