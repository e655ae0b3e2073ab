/*
 * Turns the X events of one connection into window messages, which wait in `ready_`. `Next` polls
 * for events only while that queue is empty; `Translate` offers each one to the input translator
 * first and then picks a handler by type, which may queue several messages or none. The last known
 * monitor layout and window sizes are kept, so that repeated events do not become repeated
 * messages. Events reported through the root window also drive the raising of top-most windows.
 */
#include "platform/win32/event_source.h"

#include <xcb/randr.h>

#include <utility>

#include "platform/win32/monitor_layout.h"
#include "platform/win32/own_window.h"

namespace win32 {

std::shared_ptr<EventSource> EventSource::Open() {
    std::unique_ptr<x11::Connection> display = x11::Connection::Open();
    return display ? std::make_shared<EventSource>(std::move(display)) : nullptr;
}

EventSource::EventSource(std::unique_ptr<x11::Connection> display)
    : display_(std::move(display)), input_(*display_) {
    SelectRootEvents(0);
    // Without RandR, `randr_first_event_` stays -1, which no event type equals.
    if (const auto* randr = display_->Extension(xcb_randr_id)) {
        randr_first_event_ = randr->first_event;
        xcb_randr_select_input(display_->get(), display_->root(), XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE);
    }
    // Read after the events are selected: a change that comes in between is then still announced,
    // and compared with this layout.
    monitors_ = MonitorLayout(*display_);
}

void EventSource::WatchStacking() {
    SelectRootEvents(XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
}

// A monitor that a user defines is announced only as a change of the root's structure.
void EventSource::SelectRootEvents(std::uint32_t mask) {
    // A new event mask replaces the client's earlier one on that window, so this bit must go into
    // every request, WatchStacking's included.
    mask |= XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(display_->get(), display_->root(), XCB_CW_EVENT_MASK, &mask);
}

std::optional<MSG> EventSource::Next() {
    // An event may yield no message, so polling goes on until there is one or nothing more has
    // arrived.
    while (ready_.empty()) {
        const x11::Event event = display_->PollEvent();
        if (!event) break;
        Translate(*event);
    }
    // A broken connection brings no more destroy events, so the windows are told here, after the
    // messages already queued have been handed out.
    if (ready_.empty() && !display_->ok()) TellAll(WM_DESTROY, 0, 0);
    if (ready_.empty()) return std::nullopt;

    const MSG message = ready_.front();
    ready_.pop_front();
    return message;
}

void EventSource::Translate(const xcb_generic_event_t& event) {
    if (const std::optional<MSG> message = input_.Translate(event)) return ready_.push_back(*message);

    switch (const int type = x11::TypeOf(event)) {
        case XCB_CONFIGURE_NOTIFY:
            return OnConfigure(As<xcb_configure_notify_event_t>(event));
        case XCB_MAP_NOTIFY:
            return OnMap(As<xcb_map_notify_event_t>(event));
        case XCB_FOCUS_IN:
            return OnFocus(As<xcb_focus_in_event_t>(event), WM_SETFOCUS);
        case XCB_FOCUS_OUT:
            return OnFocus(As<xcb_focus_out_event_t>(event), WM_KILLFOCUS);
        case XCB_CLIENT_MESSAGE:
            return OnClientMessage(As<xcb_client_message_event_t>(event));
        case XCB_EXPOSE:
            // Exposed areas come as a series, and `count` says how many are still to follow. Only
            // the last one asks for a paint.
            if (const auto& expose = As<xcb_expose_event_t>(event); expose.count == 0) {
                ready_.push_back({expose.window, WM_PAINT});
            }
            return;
        case XCB_DESTROY_NOTIFY:
            // Once WatchStacking has run, the root also reports the end of its children. Only the
            // window's own report counts, or WM_DESTROY would come twice.
            if (const auto& gone = As<xcb_destroy_notify_event_t>(event); gone.event == gone.window) {
                reported_sizes_.erase(gone.window);
                ready_.push_back({gone.window, WM_DESTROY});
            }
            return;
        default:
            // The server assigns this number at run time, so it cannot be a case label. The screen
            // change is RandR's event 0 and has exactly the first number.
            if (type == randr_first_event_) CheckMonitors();
    }
}

void EventSource::OnConfigure(const xcb_configure_notify_event_t& event) {
    if (event.window == display_->root()) return CheckMonitors();
    // A report through the root concerns some child of it, which may now cover a top-most window.
    // The size of an own window is taken from the report it gets itself.
    if (event.event == display_->root()) {
        if (!event.override_redirect) RaiseTopmost();
        return;
    }
    const SIZE size{event.width, event.height};
    // Moving a window that stays 800 by 600 finds the same size stored and stops here. A window's
    // first report finds a fresh zero entry and passes.
    if (std::exchange(reported_sizes_[event.window], size) == size) return;
    ready_.push_back({event.window, WM_SIZE, 0, MAKELPARAM(size.cx, size.cy)});
    ready_.push_back({event.window, WM_NCPAINT});
}

void EventSource::OnMap(const xcb_map_notify_event_t& event) {
    if (event.event != display_->root()) {
        ready_.push_back({event.window, WM_NCPAINT});
    } else if (!event.override_redirect) {
        RaiseTopmost();
    }
}

// A window manager that grabs the keyboard for a moment does not take the focus away.
void EventSource::OnFocus(const xcb_focus_in_event_t& event, UINT message) {
    const bool from_grab = event.mode == XCB_NOTIFY_MODE_GRAB || event.mode == XCB_NOTIFY_MODE_UNGRAB;
    // The pointer detail only says that the pointer is in a window while the focus belongs
    // elsewhere, so it is no change of this window's focus.
    if (!from_grab && event.detail != XCB_NOTIFY_DETAIL_POINTER) ready_.push_back({event.event, message});
}

void EventSource::OnClientMessage(const xcb_client_message_event_t& event) {
    if (event.type == display_->Atom("WM_PROTOCOLS") &&
        event.data.data32[0] == display_->Atom("WM_DELETE_WINDOW")) {
        ready_.push_back({event.window, WM_CLOSE});
    }
}

// One change comes as several events.
void EventSource::CheckMonitors() {
    // The new layout is stored before the comparison, so the later events of the same change find
    // nothing different and stay silent.
    const std::vector<RECT> before = std::exchange(monitors_, MonitorLayout(*display_));
    if (monitors_ == before || monitors_.empty()) return;
    const RECT& primary = monitors_.front();
    TellAll(WM_DISPLAYCHANGE, kBitsPerPixel,
            MAKELPARAM(primary.right - primary.left, primary.bottom - primary.top));
}

// Never called for windows that bypass the window manager: two that both insist would fight for ever.
void EventSource::RaiseTopmost() {
    for (const auto& window : WindowsOfThread(GetCurrentThreadId())) {
        if (window->IsTopmost()) Raise(*display_, window->id);
    }
    // The raise requests could otherwise wait in the output buffer until something else sends
    // them.
    display_->Flush();
}

void EventSource::TellAll(UINT message, WPARAM wparam, LPARAM lparam) {
    for (const auto& window : WindowsOfThread(GetCurrentThreadId())) {
        if (window->source.get() == this) ready_.push_back({window->id, message, wparam, lparam});
    }
}

}  // namespace win32
