#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/x11/sigpipe_guard.h"

namespace x11 {

struct Free {
    void operator()(void* memory) const { std::free(memory); }
};

// Owns a reply, an error or an event.
template <class T>
using Reply = std::unique_ptr<T, Free>;
using Event = Reply<xcb_generic_event_t>;

// The event's code (0 for an error), whether it came from the server or from another client.
inline int TypeOf(const xcb_generic_event_t& event) {
    return event.response_type & 0x7F;
}

// A connection to an X server, usable from any thread. Once the server has gone, ok() is false, requests do
// nothing and replies are null.
//
//     xcb_map_window(display.get(), window);
//     const auto geometry = display.Await(xcb_get_geometry_reply, xcb_get_geometry(display.get(), window));
//
// Errors of unchecked requests without a reply queue up as events: read the events, or use Check.
class Connection {
public:
    // Stands for the xcb_connection_t*, and guards against SIGPIPE for as long as it lives.
    class Handle {
    public:
        explicit Handle(xcb_connection_t* connection) : connection_(connection) {}
        operator xcb_connection_t*() const { return connection_; }

    private:
        xcb_connection_t* connection_;
        SigpipeGuard guard_;
    };

    // Null when the display cannot be opened; the caller says so. No name means $DISPLAY.
    static std::unique_ptr<Connection> Open(const char* display_name = nullptr);

    // Takes over a working connection.
    Connection(xcb_connection_t* connection, int screen_number);
    ~Connection();

    // Pass it straight to an XCB call, or keep it as `const auto c = display.get();`. A plain pointer taken
    // from it is not guarded.
    Handle get() const { return Handle(connection_); }

    bool ok() const { return xcb_connection_has_error(connection_) == 0; }
    int fd() const { return xcb_get_file_descriptor(connection_); }
    const xcb_screen_t& screen() const { return *screen_; }
    xcb_window_t root() const { return screen_->root; }
    std::uint32_t NewId() const { return xcb_generate_id(get()); }

    // Null when the server lacks it. Ask first: XCB closes the connection on a request to such an extension.
    const xcb_query_extension_reply_t* Extension(xcb_extension_t& id) const;

    // Interned once and remembered; XCB_NONE when the server has gone.
    xcb_atom_t Atom(std::string_view name) const;

    // Waits for a reply. Null on an error, which is dropped.
    template <class T, class Cookie>
    Reply<T> Await(T* (*reply_function)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                   Cookie cookie) const {
        xcb_generic_error_t* error = nullptr;
        Reply<T> reply(reply_function(get(), cookie, &error));
        std::free(error);
        return reply;
    }

    // Waits for a request made with its _checked function; true when it succeeded.
    bool Check(xcb_void_cookie_t cookie) const;

    void Flush() const { xcb_flush(get()); }

    // Waits until the server has handled every request so far; false when it has gone.
    bool Sync() const;

    // Null when none is waiting.
    Event PollEvent() const { return Event(xcb_poll_for_event(connection_)); }

private:
    xcb_connection_t* const connection_;
    const xcb_screen_t* screen_;
    mutable std::mutex atoms_mutex_;
    mutable std::map<std::string, xcb_atom_t, std::less<>> atoms_;  // guarded by atoms_mutex_
};

}  // namespace x11
