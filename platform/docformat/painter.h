#pragma once

#include "platform/docformat/page.h"
#include "platform/win32/gdi_pixels.h"

namespace docformat {

// Draws a page's marks, gestures and selection over `area` of the target, across the whole of which the
// page is stretched. With `has_alpha` the target's pixels are premultiplied ARGB.
void PaintMarks(const Page& page, COLORREF selection_color, const win32::Pixels& target, bool has_alpha,
                const RECT& area);

}  // namespace docformat
