#pragma once

#include <memory>
#include <optional>

#include "platform/capture/capture_manager.h"
#include "platform/capture/compositor.h"
#include "platform/capture/damage.h"
#include "platform/capture/picture_history.h"
#include "platform/capture/scaler.h"
#include "platform/capture/selection.h"
#include "platform/x11/image.h"

namespace capture {

struct GrabberOptions {
    std::uint32_t monitor = 0;
    bool only_shared = false;
    std::uint32_t width = 0;  // with the height, 0 for the monitor's own size
    std::uint32_t height = 0;
};

// Packed rows of 0xXXRRGGBB words, valid until the next Grab. No pixels when there is no picture.
struct Picture {
    const std::uint8_t* pixels = nullptr;
    std::uint32_t size = 0;  // in bytes
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A running capture. It keeps the last picture, and fetches only the rows that have changed since.
// One thread at a time.
class Grabber {
public:
    static CapMgrResult Start(const GrabberOptions& options, std::unique_ptr<Grabber>& grabber);

    // `area` of the screen becomes pictures of that size.
    Grabber(std::unique_ptr<Server> server, const x11::Rect& area, int width, int height, bool only_shared);

    bool only_shared() const { return selection_.only_shared; }

    // `list` is one of the selection's three.
    void Choose(std::set<xcb_window_t> Selection::*list, xcb_window_t window, bool chosen);
    void SetColour(Colour Selection::*region, Colour colour);
    bool IsShared(xcb_window_t window);

    Picture Grab();

    // The number of the picture that the last Grab gave, 0 when it gave none, and the rows in which that
    // picture may differ from the one numbered `since`.
    std::uint32_t last_picture() const { return failing_ ? 0 : history_.last(); }
    Rows ChangedSince(std::uint32_t since) const { return history_.Since(failing_ ? 0 : since); }

private:
    void CatchUp();
    void ReadEvents();
    // The rows of the picture that have changed, or nothing when the picture cannot be had.
    std::optional<Rows> Fetch(bool everything);
    x11::Rect Compose(x11::Rect changed, bool everything);
    std::optional<Rows> FetchRows(xcb_drawable_t from, int x, int y, const x11::Rect& changed);
    void ReportFailure() const;

    const std::unique_ptr<Server> server_;
    const x11::Rect area_;
    const int width_;
    const int height_;
    Selection selection_;
    x11::Image image_;                      // of the area
    std::optional<Scaler> scaler_;          // when the pictures have another size
    std::optional<Damage> screen_damage_;   // for a desktop share
    std::optional<Compositor> compositor_;  // while anything is left out
    std::optional<DWORD> last_full_fetch_;  // nothing when the image is not to be trusted
    PictureHistory history_;
    bool failing_ = false;
};

}  // namespace capture
