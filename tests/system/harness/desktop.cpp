#include "tests/system/harness/desktop.h"

#include "platform/x11/window.h"

namespace test {
namespace {

XvfbOptions WithoutEnvironment(XvfbOptions options) {
    options.set_display = false;
    return options;
}

void HidePointer(const x11::Connection& display) {
    const auto c = display.get();
    const xcb_pixmap_t mask = display.NewId();
    const xcb_gcontext_t zeros = display.NewId();
    const xcb_cursor_t cursor = display.NewId();
    constexpr xcb_rectangle_t kArea{0, 0, 16, 16};
    xcb_create_pixmap(c, /*depth=*/1, mask, display.root(), kArea.width, kArea.height);
    xcb_create_gc(c, zeros, mask, 0, nullptr);
    xcb_poly_fill_rectangle(c, mask, zeros, 1, &kArea);
    xcb_create_cursor(c, cursor, mask, mask, 0, 0, 0, 0, 0, 0, 0, 0);
    xcb_change_window_attributes(c, display.root(), XCB_CW_CURSOR, &cursor);
    display.Sync();
}

}  // namespace

Desktop::Desktop(XvfbOptions options) : xvfb(WithoutEnvironment(std::move(options))), client(xvfb.name()) {
    HidePointer(client.display());
}

Picture Desktop::Paint(int seed) {
    const x11::Rect screen = x11::BoundsOf(client.display(), client.root()).value();
    const Picture pattern = Picture::Pattern(screen.width, screen.height, seed);
    client.Paint(client.root(), pattern);
    return pattern;
}

}  // namespace test
