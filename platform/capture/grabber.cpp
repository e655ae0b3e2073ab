/*
 * Takes the pictures of one capture over a display connection of its own. Start checks the options
 * and builds the grabber; from then on each Grab reads the pending events, finds out what has
 * changed, fetches those rows and scales them if need be. The plain desktop is read from the root
 * window, and any other selection from a compositor that exists just as long as it is needed. Rows
 * that were fetched are noted in a history, from which earlier copies can be brought up to date.
 */
#include "platform/capture/grabber.h"

#include "platform/win32/clock.h"
#include "platform/x11/monitors.h"

namespace capture {
namespace {

// Some drivers draw without reporting damage.
constexpr DWORD kFullFetchIntervalMs = 1000;
constexpr std::uint32_t kMaxSide = 16384;

CapMgrResult Refuse(CapMgrResult result, const std::string& reason) {
    CAPTURE_TRACE(MC_TRACE_ERROR, "cannot start: " << reason);
    return result;
}

// Clears the lowest bit: 1081 becomes 1080.
int Even(std::uint32_t length) {
    return static_cast<int>(length & ~1u);
}

}  // namespace

// The caller's pointer is set in the last step alone, so a refusal leaves it as it was.
CapMgrResult Grabber::Start(const GrabberOptions& options, std::unique_ptr<Grabber>& grabber) {
    std::unique_ptr<x11::Connection> display = x11::Connection::Open();
    if (!display) return Refuse(CAPMGR_ERR_DISPLAY, "the display cannot be opened");
    const std::vector<x11::Monitor> monitors = x11::Monitors(*display);
    if (options.monitor >= monitors.size()) {
        return Refuse(CAPMGR_ERR_MONITOR, "there is no monitor " + std::to_string(options.monitor));
    }

    auto server = std::make_unique<Server>(std::move(display));
    if (!server->has_true_colour()) return Refuse(CAPMGR_ERR_UNSUPPORTED, "the display is not 24 bits deep");
    if (options.only_shared && !server->has_composite()) {
        return Refuse(CAPMGR_ERR_UNSUPPORTED, "sharing windows needs the Composite extension");
    }

    x11::Rect area = monitors[options.monitor].bounds;
    const std::uint32_t width = options.width ? options.width : area.width;
    const std::uint32_t height = options.height ? options.height : area.height;
    // A side of 1 would be rounded down to nothing.
    if (std::min(width, height) < 2 || std::max(width, height) > kMaxSide) {
        return Refuse(CAPMGR_ERR_SIZE,
                      "no picture can be " + std::to_string(width) + "x" + std::to_string(height));
    }
    // When the sizes differ by no more than an odd last row or column, the area is cropped and not
    // scaled: a monitor 1367 wide asked for 1366 gives an area of 1366 and needs no scaler.
    if (Even(width) == Even(area.width) && Even(height) == Even(area.height)) {
        area = {area.x, area.y, Even(width), Even(height)};
    }
    grabber =
        std::make_unique<Grabber>(std::move(server), area, Even(width), Even(height), options.only_shared);
    return CAPMGR_OK;
}

Grabber::Grabber(std::unique_ptr<Server> server, const x11::Rect& area, int width, int height,
                 bool only_shared)
    : server_(std::move(server)),
      area_(area),
      width_(width),
      height_(height),
      selection_{.only_shared = only_shared},
      image_(server_->display()),
      history_(height) {
    image_.Resize(area.width, area.height);
    if (width != area.width || height != area.height) scaler_.emplace(area.width, area.height, width, height);
    // An application share draws from its windows' own damage, so changes elsewhere on the screen
    // do not matter to it.
    if (!only_shared) screen_damage_.emplace(*server_, server_->display().root());
}

void Grabber::Choose(std::set<xcb_window_t> Selection::*list, xcb_window_t window, bool chosen) {
    // The id of a closed window may be given to another at once, so its end must not be missed.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // If the id belonged to a window that has just closed, its destroy event must be read before
    // the id is chosen again; read later, it would remove the new choice.
    CatchUp();
    // The root is refused because selecting events on it here would replace the mask by which the
    // compositor watches the top-level windows. The checked request fails for a window that does
    // not exist, so a dead id never enters the list.
    if (!chosen) {
        (selection_.*list).erase(window);
    } else if (window != server_->display().root() &&
               server_->display().Check(
                   xcb_change_window_attributes_checked(server_->get(), window, XCB_CW_EVENT_MASK, &mask))) {
        (selection_.*list).insert(window);
    }
    // Makes the next Grab fetch everything, which also arranges the windows by the new selection.
    last_full_fetch_.reset();
}

void Grabber::SetColour(Colour Selection::*region, Colour colour) {
    selection_.*region = colour;
    last_full_fetch_.reset();
}

bool Grabber::IsShared(xcb_window_t window) {
    CatchUp();
    return selection_.shared.contains(window);
}

// Takes in all that has happened on the server until now.
void Grabber::CatchUp() {
    // Once this round trip is answered, the events that came before it have arrived and can be
    // read without waiting.
    server_->display().Sync();
    ReadEvents();
}

// Errors come this way too, and are dropped: any window may be gone by the time that a request reaches it.
void Grabber::ReadEvents() {
    while (const x11::Event event = server_->display().PollEvent()) {
        if (event->response_type == XCB_DESTROY_NOTIFY) {
            selection_.Forget(reinterpret_cast<const xcb_destroy_notify_event_t&>(*event).window);
        }
        if (compositor_) compositor_->Notice(*event);
    }
}

Picture Grabber::Grab() {
    const x11::SigpipeGuard guard;  // one for all the requests below
    const DWORD now = timeGetTime();
    // The unsigned difference survives the wrap of the clock: from 0xFFFFFF00 to 0x300 it is
    // 0x400, or 1024 ms.
    const bool everything = !last_full_fetch_ || now - *last_full_fetch_ >= kFullFetchIntervalMs;
    const std::optional<Rows> changed = Fetch(everything);
    if (!changed || !server_->display().ok()) {
        if (!failing_) ReportFailure();
        failing_ = true;
        // The damage has been taken from the server although no picture came of it, so the next
        // request must not rely on damage alone.
        last_full_fetch_.reset();
        return {};
    }
    failing_ = false;
    if (everything) last_full_fetch_ = now;
    history_.Change(*changed);

    const std::uint32_t* pixels = scaler_ ? scaler_->pixels() : image_.row(0);
    const auto width = static_cast<std::uint32_t>(width_);
    const auto height = static_cast<std::uint32_t>(height_);
    // The size fits 32 bits: the largest picture, 16384 by 16384, takes 1073741824 bytes.
    return {reinterpret_cast<const std::uint8_t*>(pixels), width * height * std::uint32_t{sizeof *pixels},
            width, height};
}

std::optional<Rows> Grabber::Fetch(bool everything) {
    // The plain desktop is spared the round trip: its picture depends on no event.
    if (!selection_.IsWholeScreen()) server_->display().Sync();
    ReadEvents();
    // Taken even when everything is fetched, or the same damage would be reported again next time.
    x11::Rect changed = screen_damage_ ? screen_damage_->Take(area_) : x11::Rect{};
    if (everything) changed = area_;

    if (selection_.IsWholeScreen()) {
        // The image still holds composed pixels, so all of it must be replaced from the screen.
        if (compositor_) changed = area_;
        compositor_.reset();
        return FetchRows(server_->display().root(), area_.x, area_.y, changed);
    }
    if (!server_->has_composite()) return std::nullopt;
    changed = Compose(changed, everything);
    return FetchRows(compositor_->pixmap(), 0, 0, changed);
}

x11::Rect Grabber::Compose(x11::Rect changed, bool everything) {
    if (!compositor_) compositor_.emplace(*server_, area_);
    if (everything || compositor_->needs_arranging()) {
        // While the server is grabbed, no other client can change the windows. The events from
        // before the grab are read first, so that the arrangement covers them and its cleared flag
        // is right. The grab ends before the drawing, to hold others up no longer than needed.
        const ServerGrab grab(*server_);
        CatchUp();
        compositor_->Arrange(selection_);
        changed = area_;
    }
    return compositor_->Draw(selection_, changed);
}

std::optional<Rows> Grabber::FetchRows(xcb_drawable_t from, int x, int y, const x11::Rect& changed) {
    if (changed.empty()) return Rows{};
    // Whole rows are fetched, whatever the width of the change. They count from the top of the
    // area: a change at y 250 in an area at y 200 starts at row 50.
    const Rows rows{changed.y - area_.y, changed.height};
    if (!image_.GetRows(from, x, y, rows.first, rows.count)) return std::nullopt;
    // The scaler answers in rows of the scaled picture, which are the ones that the history
    // counts.
    return scaler_ ? scaler_->Update(image_.row(0), rows) : rows;
}

void Grabber::ReportFailure() const {
    const char* reason = "the monitor is no longer where it was";
    if (!selection_.IsWholeScreen() && !server_->has_composite()) {
        reason = "leaving a window out needs the Composite extension";
    }
    // Tested last so that it overrides the other reasons, since a lost connection makes every
    // request fail.
    if (!server_->display().ok()) reason = "the display has gone";
    CAPTURE_TRACE(MC_TRACE_ERROR, "no picture: " << reason);
}

}  // namespace capture
