#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/win32/input_translator.h"

// Private to the layer.
namespace win32 {

// The connection on which one thread makes its windows and hears of them. Only that thread uses it: a
// request from another could pull an event in while it sleeps on the socket.
class EventSource {
public:
    // Null without a display.
    static std::shared_ptr<EventSource> Open();
    explicit EventSource(std::unique_ptr<x11::Connection> display);

    const x11::Connection& display() const { return *display_; }
    InputTranslator& input() { return input_; }

    // The next message, if any has arrived. Events are translated only as they are asked for, so the key
    // state is that of this message. WM_DESTROY means that the X window has gone.
    std::optional<MSG> Next();

    // From now on, top-most windows are raised over the ordinary ones that come up.
    void WatchStacking();

private:
    void Translate(const xcb_generic_event_t& event);
    void OnConfigure(const xcb_configure_notify_event_t& event);
    void OnMap(const xcb_map_notify_event_t& event);
    void OnFocus(const xcb_focus_in_event_t& event, UINT message);
    void OnClientMessage(const xcb_client_message_event_t& event);
    void CheckMonitors();
    void RaiseTopmost();
    void TellAll(UINT message, WPARAM wparam, LPARAM lparam);
    void SelectRootEvents(std::uint32_t mask);

    const std::unique_ptr<x11::Connection> display_;
    InputTranslator input_;
    int randr_first_event_ = -1;
    std::vector<RECT> monitors_;
    std::map<xcb_window_t, SIZE> reported_sizes_;
    std::deque<MSG> ready_;
};

}  // namespace win32
