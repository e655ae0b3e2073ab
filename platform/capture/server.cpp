/*
 * Finds out once, while the object is built, which X extensions the server offers in versions that
 * are new enough, and remembers the answers with the event number and picture formats that go with
 * them. XFIXES is settled first, because nothing else is tried without it; damage and compositing
 * then succeed or fail independently of each other.
 */
#include "platform/capture/server.h"

#include <xcb/composite.h>
#include <xcb/damage.h>
#include <xcb/render.h>
#include <xcb/shape.h>
#include <xcb/xfixes.h>

namespace capture {

Server::Server(std::unique_ptr<x11::Connection> display) : display_(std::move(display)) {
    if (!NegotiateFixes()) return;
    has_damage_ = NegotiateDamage();
    has_composite_ = NegotiateComposite() && ReadRenderFormats();
}

// With the least significant byte first, the pixel 0x00112233 lies in memory as 33 22 11 00. Other
// depths, such as 16, are refused.
bool Server::has_true_colour() const {
    const int depth = display_->screen().root_depth;
    return (depth == 24 || depth == 32) &&
           xcb_get_setup(get())->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
}

// Regions came with version 2.
bool Server::NegotiateFixes() {
    if (!display_->Extension(xcb_xfixes_id)) return false;
    const auto version =
        display_->Await(xcb_xfixes_query_version_reply, xcb_xfixes_query_version(get(), 2, 0));
    return version && version->major_version >= 2;
}

bool Server::NegotiateDamage() {
    return display_->Extension(xcb_damage_id) &&
           display_->Await(xcb_damage_query_version_reply, xcb_damage_query_version(get(), 1, 1));
}

// Named window pixmaps came with version 0.2.
bool Server::NegotiateComposite() {
    const xcb_query_extension_reply_t* shape = display_->Extension(xcb_shape_id);
    if (!shape || !display_->Extension(xcb_composite_id)) return false;
    // Extensions get their event numbers from the server, so this one is known only at run time.
    shape_event_ = shape->first_event + XCB_SHAPE_NOTIFY;
    const auto version =
        display_->Await(xcb_composite_query_version_reply, xcb_composite_query_version(get(), 0, 4));
    // Passes 0.2, 0.4 and 1.0, but not 0.1.
    return version && (version->major_version > 0 || version->minor_version >= 2);
}

bool Server::ReadRenderFormats() {
    if (!display_->Extension(xcb_render_id)) return false;
    const auto formats =
        display_->Await(xcb_render_query_pict_formats_reply, xcb_render_query_pict_formats(get()));
    if (!formats) return false;
    // The iterators point into the reply, so it must outlive the loops. A visual listed twice
    // keeps its last format.
    for (auto screen = xcb_render_query_pict_formats_screens_iterator(formats.get()); screen.rem > 0;
         xcb_render_pictscreen_next(&screen)) {
        for (auto depth = xcb_render_pictscreen_depths_iterator(screen.data); depth.rem > 0;
             xcb_render_pictdepth_next(&depth)) {
            for (auto visual = xcb_render_pictdepth_visuals_iterator(depth.data); visual.rem > 0;
                 xcb_render_pictvisual_next(&visual)) {
                render_formats_[visual.data->visual] = visual.data->format;
            }
        }
    }
    return true;
}

std::uint32_t Server::RenderFormatOf(xcb_visualid_t visual) const {
    const auto found = render_formats_.find(visual);
    return found == render_formats_.end() ? 0 : found->second;
}

}  // namespace capture
