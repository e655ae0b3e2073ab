#pragma once

// The sharer's screen in the screen-to-screen benchmark: a page of text that it scrolls and types into, with
// the stamp that counts each change.

#include <xcb/xcb.h>

#include <cstdint>

#include "platform/x11/connection.h"
#include "tests/support/x_client.h"

namespace bench::screen_to_screen {

// Paints the sharer's root: the page at some scroll, letters typed over it, and the stamp.
class Painter {
public:
    explicit Painter(const test::XClient& client);

    // The picture that the stamp counts.
    int count() const { return count_; }

    void ShowPage();
    void Type();
    void Scroll();

private:
    xcb_gcontext_t NewGc(std::uint32_t colour) const;
    void Copy(int from_x, int from_y, int x, int y, int width, int height) const;
    // Drawn after the change, so that a stamp seen means its change is seen.
    void Stamp();

    const x11::Connection& display_;
    xcb_pixmap_t page_ = XCB_NONE;
    xcb_gcontext_t copy_ = XCB_NONE, black_ = XCB_NONE, white_ = XCB_NONE;
    int count_ = 0;
    int letters_ = 0;
    int top_ = 0;
};

}  // namespace bench::screen_to_screen
