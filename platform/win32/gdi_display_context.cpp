/*
 * Implements the contexts that stand for a window or the whole screen. `GetDC` opens a
 * `DisplayContext` and registers it under a handle, through which drawing calls reach `Bounds`,
 * `Read` and `Write`. Both transfers pass through an `x11::Image`: `Read` fetches it from the
 * server and shows it to the callback, while `Write` has the callback fill it and then puts it on
 * the window. Callers use the context's own coordinates, and `origin_` shifts them to the
 * window's.
 */
#include <utility>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/metrics.h"
#include "platform/x11/image.h"
#include "platform/x11/monitors.h"

using win32::Fail;
using win32::Pixels;
using namespace win32::gdi;

namespace {

// A window, or the screen. It has a connection of its own, so that a large transfer delays nobody's input.
class DisplayContext final : public Context {
public:
    // Null when the display or the window does not exist.
    static std::shared_ptr<DisplayContext> Open(HWND window) {
        auto display = x11::Connection::Open();
        if (!display) return nullptr;
        auto context =
            std::make_shared<DisplayContext>(std::move(display), static_cast<xcb_window_t>(window));
        // The server has no geometry for a window that does not exist, so empty bounds reveal a
        // bad handle.
        return context->Bounds().empty() ? nullptr : context;
    }

    // Relies on the order in which the members are declared: `window_` and `gc_` both ask
    // `display_`, which must be set first.
    DisplayContext(std::unique_ptr<x11::Connection> display, xcb_window_t window)
        : display_(std::move(display)), window_(window ? window : display_->root()), gc_(display_->NewId()) {
        const bool is_screen = window_ == display_->root();
        if (const auto monitors = x11::Monitors(*display_); !monitors.empty())
            primary_ = monitors.front().bounds;
        if (is_screen) origin_ = {primary_.x, primary_.y};
        if (const auto geometry = Geometry()) depth_ = geometry->depth;
        // Drawing on the root has to reach through the windows that cover it, or it would be
        // hidden. Drawing on a window spares its children.
        const std::uint32_t mode =
            is_screen ? XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS : XCB_SUBWINDOW_MODE_CLIP_BY_CHILDREN;
        xcb_create_gc(display_->get(), gc_, window_, XCB_GC_SUBWINDOW_MODE, &mode);
    }

    const x11::Rect& primary() const { return primary_; }

    // Asks the server each time, since the window may have been resized or destroyed. With the
    // primary monitor at (1920, 0) of a root 3840 wide, the screen's bounds start at x = -1920,
    // and the other monitor has negative coordinates.
    x11::Rect Bounds() const override {
        const auto geometry = Geometry();
        return geometry ? x11::Rect{-origin_.x, -origin_.y, geometry->width, geometry->height} : x11::Rect{};
    }

    // Each step runs only if the one before succeeded, so `reader` never gets an image that was
    // not fetched.
    bool Read(const x11::Rect& area, const Access& reader) const override {
        x11::Image image(*display_);
        return image.Resize(area.width, area.height) &&
               image.Get(window_, origin_.x + area.x, origin_.y + area.y) && reader(PixelsOf(image));
    }

    // The image is not loaded from the window first, so `writer` has to fill every pixel of it.
    // When it returns false, nothing is put on the window.
    bool Write(const x11::Rect& area, const Access& writer) override {
        x11::Image image(*display_);
        return image.Resize(area.width, area.height) && writer(PixelsOf(image)) &&
               image.Put(window_, gc_, depth_, origin_.x + area.x, origin_.y + area.y);
    }

private:
    static Pixels PixelsOf(x11::Image& image) {
        return {image.row(0), image.width(), image.height(), image.stride()};
    }

    x11::Reply<xcb_get_geometry_reply_t> Geometry() const {
        return display_->Await(xcb_get_geometry_reply, xcb_get_geometry(display_->get(), window_));
    }

    // All fixed after construction.
    const std::unique_ptr<x11::Connection> display_;
    const xcb_window_t window_;
    const xcb_gcontext_t gc_;  // goes with the connection
    x11::Rect primary_;
    POINT origin_;  // where (0, 0) lies in the window
    int depth_ = 0;
};

}  // namespace

HDC GetDC(HWND window) {
    const auto context = DisplayContext::Open(window);
    return context ? static_cast<HDC>(Add(context)) : Fail(ERROR_INVALID_HANDLE, nullptr);
}

int ReleaseDC(HWND /*window*/, HDC dc) {
    return Remove<DisplayContext>(dc);
}

int GetDeviceCaps(HDC dc, int index) {
    // Looked up as a `DisplayContext`, because only this type knows the primary monitor.
    const auto context = Find<DisplayContext>(dc);
    if (!context) return Fail(ERROR_INVALID_HANDLE, 0);
    switch (index) {
        case HORZRES:
            return context->primary().width;
        case VERTRES:
            return context->primary().height;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return static_cast<int>(GetDpiForSystem());
        default:
            return Fail(ERROR_INVALID_PARAMETER, 0);
    }
}
