#pragma once

#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace test {

// A virtual display, with a client on it that paints and reads. It leaves $DISPLAY alone.
//
// Its pointer is invisible, since a viewer draws the sharer's cursor into the picture. A test of the cursor
// sets one: desktop.xvfb.Run({"xsetroot", "-cursor_name", "left_ptr"}).
struct Desktop {
    explicit Desktop(XvfbOptions options = {});

    // Covers the root with Picture::Pattern, and returns that.
    Picture Paint(int seed = 0);

    Xvfb xvfb;
    XClient client;
};

}  // namespace test
