#pragma once

#include <memory>
#include <string>

#include "platform/x11/connection.h"
#include "platform/x11/rect.h"
#include "tests/support/picture.h"

namespace test {

struct WindowOptions {
    x11::Rect bounds = {0, 0, 200, 100};  // of its inside; a window manager puts its frame around that
    Colour colour = 0;
    std::string title;
    std::string window_class;
    xcb_window_t owner = XCB_NONE;  // WM_TRANSIENT_FOR
    bool override_redirect = false;
    bool has_background = true;  // without one it shows what lay beneath it, until it is drawn on
    bool mapped = true;
};

// Another application on the display. Each call returns when the server has carried it out; one that cannot
// be carried out throws. Its windows go with it.
class XClient {
public:
    // No name means $DISPLAY.
    explicit XClient(const std::string& display_name = "");

    const x11::Connection& display() const { return *display_; }
    xcb_window_t root() const { return display_->root(); }

    xcb_window_t CreateWindow(const WindowOptions& options);
    void Destroy(xcb_window_t window);

    // These three also wait for the window manager.
    void Map(xcb_window_t window);
    void Unmap(xcb_window_t window);
    void MoveResize(xcb_window_t window, const x11::Rect& bounds);

    // Makes the picture the background of a window or the root, so that the server repaints it by itself.
    void Paint(xcb_window_t window, const Picture& picture);

    // Draws once; what is covered or exposed later is not repainted.
    void Fill(xcb_window_t window, const x11::Rect& area, Colour colour);

    // What the screen shows at the place of a window (anybody's) or the root. Empty when the window is not
    // viewable or not wholly on the screen.
    Picture Read(xcb_window_t window) const;

    // Makes the pointer invisible over the root and every window that sets no cursor of its own, since a
    // viewer draws the sharer's cursor into the picture.
    void HidePointer();

private:
    xcb_gcontext_t NewGc(Colour colour);
    template <class Condition>
    void Await(Condition condition, const char* what);

    std::unique_ptr<x11::Connection> display_;
};

}  // namespace test
