/*
 * Creates, moves and paints windows over its own X connection and reads the screen back. Map,
 * Unmap and MoveResize, which a window manager may intercept, go through Await, which polls until
 * the outcome shows. Destroy, Paint and Fill use checked requests instead, where the server's
 * answer is enough. Both ways end in Require, which turns a failure into an exception that names
 * the step.
 */
#include "tests/support/x_client.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/x11/image.h"
#include "platform/x11/rect.h"
#include "platform/x11/window.h"
#include "tests/support/wait.h"

namespace test {
namespace {

// WM_NORMAL_HINTS that make a window manager put the window's inside exactly where it is asked.
std::array<std::uint32_t, 18> ExactPlacementHints() {
    constexpr std::uint32_t kUserPosition = 1, kUserSize = 2, kWindowGravity = 512;
    // WM_SIZE_HINTS is 18 words long, with the flags first and the gravity last. The flags claim
    // only position, size and gravity (1 | 2 | 512 = 515), so the words left at zero are not taken
    // as limits. Static gravity makes the position refer to the window's inside rather than its
    // frame.
    std::array<std::uint32_t, 18> hints{};
    hints.front() = kUserPosition | kUserSize | kWindowGravity;
    hints.back() = XCB_GRAVITY_STATIC;
    return hints;
}

void Require(bool done, const char* what) {
    if (!done) throw std::runtime_error(std::string("the X client could not ") + what);
}

}  // namespace

XClient::XClient(const std::string& display_name)
    : display_(x11::Connection::Open(display_name.empty() ? nullptr : display_name.c_str())) {
    Require(display_ != nullptr, "open the display");
}

// A window manager that has only just started may sit on a request until its next event: keep sending some.
template <class Condition>
void XClient::Await(Condition condition, const char* what) {
    const auto nudged = [&] {
        x11::SetText(*display_, root(), "_TEST_NUDGE", "STRING", "");
        return condition();
    };
    Require(WaitUntil(nudged), what);
}

xcb_window_t XClient::CreateWindow(const WindowOptions& options) {
    const xcb_window_t window = display_->NewId();
    const x11::Rect& bounds = options.bounds;
    const std::uint32_t background = options.has_background ? XCB_CW_BACK_PIXEL : XCB_CW_BACK_PIXMAP;
    // X reads the values in ascending order of their mask bits. Both background bits are lower
    // than the override-redirect bit, so the background comes first. As a background pixmap, 0
    // means none.
    const std::uint32_t values[] = {options.has_background ? options.colour : 0, options.override_redirect};
    xcb_create_window(display_->get(), XCB_COPY_FROM_PARENT, window, root(), x11::XCoordinate(bounds.x),
                      x11::XCoordinate(bounds.y), bounds.width, bounds.height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      background | XCB_CW_OVERRIDE_REDIRECT, values);

    // The properties are set before Map, because a window manager reads them when it takes charge
    // of the window.
    x11::SetWords(*display_, window, "WM_NORMAL_HINTS", "WM_SIZE_HINTS", ExactPlacementHints());
    if (!options.title.empty()) {
        x11::SetText(*display_, window, "WM_NAME", "STRING", options.title);
        x11::SetText(*display_, window, "_NET_WM_NAME", "UTF8_STRING", options.title);
    }
    if (!options.window_class.empty()) {
        // WM_CLASS is two strings, instance and class, each with its own terminating NUL. "App" is
        // sent as the 8 bytes App, NUL, App, NUL.
        const std::string name = options.window_class + '\0';
        x11::SetText(*display_, window, "WM_CLASS", "STRING", name + name);
    }
    if (options.owner) x11::SetWords(*display_, window, "WM_TRANSIENT_FOR", "WINDOW", {&options.owner, 1});

    if (options.mapped) Map(window);
    Require(display_->Sync(), "create a window");
    return window;
}

void XClient::Destroy(xcb_window_t window) {
    Require(display_->Check(xcb_destroy_window_checked(display_->get(), window)), "destroy a window");
}

void XClient::Map(xcb_window_t window) {
    xcb_map_window(display_->get(), window);
    Await([&] { return x11::IsViewable(*display_, window); }, "map a window");
}

void XClient::Unmap(xcb_window_t window) {
    xcb_unmap_window(display_->get(), window);
    // A window manager may have put the window inside a frame. The wait ends when the window is
    // its own top level again, so a later Map does not race with the removal of the frame.
    Await([&] { return x11::TopLevelOf(*display_, window) == window; }, "unmap a window");
}

void XClient::MoveResize(xcb_window_t window, const x11::Rect& bounds) {
    constexpr int kMask =
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
    const std::int32_t values[] = {bounds.x, bounds.y, bounds.width, bounds.height};
    xcb_configure_window(display_->get(), window, kMask, values);
    // If the bounds cannot be had, the empty optional equals no rectangle, so the wait goes on and
    // finally throws.
    Await([&] { return x11::BoundsOf(*display_, window) == bounds; }, "move a window");
}

// The caller frees it. Being made for the root, it fits only drawables of the root's depth.
xcb_gcontext_t XClient::NewGc(Colour colour) {
    const xcb_gcontext_t gc = display_->NewId();
    xcb_create_gc(display_->get(), gc, root(), XCB_GC_FOREGROUND, &colour);
    return gc;
}

void XClient::Paint(xcb_window_t window, const Picture& picture) {
    x11::Image image(*display_);
    Require(image.Resize(picture.width, picture.height), "paint an empty picture");
    // One copy fills the image from row 0 on, which relies on 32-bit pixels and rows without
    // padding, the same layout that Read hands to FromBgrx.
    std::copy(picture.pixels.begin(), picture.pixels.end(), image.row(0));

    const auto c = display_->get();
    const int depth = display_->screen().root_depth;
    const xcb_pixmap_t pixmap = display_->NewId();
    const xcb_gcontext_t gc = NewGc(0);
    xcb_create_pixmap(c, depth, pixmap, root(), picture.width, picture.height);
    Require(image.Put(pixmap, gc, depth, 0, 0), "send a picture");
    // The server keeps the pixmap's contents for as long as the background uses them, so the id
    // can be freed at once. A new background does not show by itself; clearing the area draws it,
    // and a width and height of 0 reach to the window's far edges. A picture smaller than the
    // window is tiled.
    xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_free_pixmap(c, pixmap);
    xcb_free_gc(c, gc);
    Require(display_->Check(xcb_clear_area_checked(c, /*exposures=*/0, window, 0, 0, 0, 0)),
            "paint a window");
}

void XClient::Fill(xcb_window_t window, const x11::Rect& area, Colour colour) {
    const auto c = display_->get();
    const xcb_gcontext_t gc = NewGc(colour);
    const xcb_rectangle_t rectangle{static_cast<std::int16_t>(area.x), static_cast<std::int16_t>(area.y),
                                    static_cast<std::uint16_t>(area.width),
                                    static_cast<std::uint16_t>(area.height)};
    // The server handles requests in order, so the fill is done before the context goes. Freeing
    // it ahead of the check also releases it when Require throws.
    const auto cookie = xcb_poly_fill_rectangle_checked(c, window, gc, 1, &rectangle);
    xcb_free_gc(c, gc);
    Require(display_->Check(cookie), "draw on a window");
}

Picture XClient::Read(xcb_window_t window) const {
    const std::optional<x11::Rect> bounds = x11::BoundsOf(*display_, window);
    x11::Image image(*display_);
    // The order matters: bounds is dereferenced only once it is known to be set. The pixels come
    // from the root at the window's position, so windows lying on top are in the picture too.
    if (!bounds || !x11::IsViewable(*display_, window) || !image.Resize(bounds->width, bounds->height) ||
        !image.Get(root(), bounds->x, bounds->y)) {
        return {};
    }
    return Picture::FromBgrx(image.row(0), image.width(), image.height());
}

void XClient::HidePointer() {
    const auto c = display_->get();
    const xcb_pixmap_t mask = display_->NewId();
    const xcb_gcontext_t zeros = display_->NewId();
    const xcb_cursor_t cursor = display_->NewId();
    constexpr xcb_rectangle_t kArea{0, 0, 16, 16};
    xcb_create_pixmap(c, /*depth=*/1, mask, root(), kArea.width, kArea.height);
    // A context works only with drawables of its own depth, so this one is made for the 1-bit
    // mask. Its default foreground is 0, and the fill is needed because a new pixmap's contents
    // are undefined. A mask of zeros leaves no pixel of the cursor visible.
    xcb_create_gc(c, zeros, mask, 0, nullptr);
    xcb_poly_fill_rectangle(c, mask, zeros, 1, &kArea);
    xcb_create_cursor(c, cursor, mask, mask, 0, 0, 0, 0, 0, 0, 0, 0);
    xcb_change_window_attributes(c, root(), XCB_CW_CURSOR, &cursor);
    display_->Sync();
}

}  // namespace test
