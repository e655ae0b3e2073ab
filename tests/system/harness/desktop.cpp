/*
 * Starts a virtual display and connects a painting client to it; the client needs the display's
 * name, so the display is made first and destroyed last.
 */
#include "tests/system/harness/desktop.h"

#include "platform/x11/window.h"

namespace test {
namespace {

XvfbOptions WithoutEnvironment(XvfbOptions options) {
    options.set_display = false;
    return options;
}

}  // namespace

Desktop::Desktop(XvfbOptions options) : xvfb(WithoutEnvironment(std::move(options))), client(xvfb.name()) {
    client.HidePointer();
}

Picture Desktop::Paint(int seed) {
    // Asked anew at each call, so the pattern covers the root's present size.
    const x11::Rect screen = x11::BoundsOf(client.display(), client.root()).value();
    Picture pattern = Picture::Pattern(screen.width, screen.height, seed);
    client.Paint(client.root(), pattern);
    return pattern;
}

}  // namespace test
