#pragma once

#include <optional>

#include "platform/docformat/page.h"
#include "platform/win32/gdi_handle.h"
#include "platform/win32/gdi_pixels.h"

namespace docformat {

// The bitmap that a page is drawn into, and the window that shows it, if any.
class Surface {
public:
    // After any of these, the whole page must be drawn again.
    void SetWindow(HWND window) { window_ = window; }
    void SetPageColor(COLORREF color) { page_color_ = color; }
    void SetSelectionColor(COLORREF color) { selection_color_ = color; }

    HWND window() const { return window_; }
    // Null before the first drawing.
    HDC dc() const { return dc_.get(); }

    // Draws the damaged part of the page, and returns where that is; nothing when none of it is in sight.
    std::optional<RECT> Draw(const Page& page, const Box& damage);

private:
    SsSize WantedSize(const Page& page) const;
    bool Allocate(SsSize size);
    void DrawOverBackground(const Page& page, const RECT& area);
    void DrawIntoWindow(const Page& page, const RECT& area);

    HWND window_ = 0;
    COLORREF page_color_ = RGB(255, 255, 255);
    COLORREF selection_color_ = RGB(0, 120, 215);
    win32::UniqueBitmap bitmap_;
    win32::UniqueMemoryDc dc_;
    win32::Pixels pixels_;  // of bitmap_
};

}  // namespace docformat
