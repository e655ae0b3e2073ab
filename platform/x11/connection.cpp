#include "platform/x11/connection.h"

#include <mutex>

namespace x11 {

std::unique_ptr<Connection> Connection::Open(const char* display_name) {
    // xcb_connect reads the authority file through libXau, which names it in a buffer of its own that every
    // caller shares.
    static std::mutex connecting;
    const std::lock_guard lock(connecting);
    const SigpipeGuard guard;
    int screen_number = 0;
    xcb_connection_t* connection = xcb_connect(display_name, &screen_number);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::make_unique<Connection>(connection, screen_number);
}

Connection::Connection(xcb_connection_t* connection, int screen_number) : connection_(connection) {
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen_number; ++i) {
        xcb_screen_next(&screens);
    }
    screen_ = screens.data;
}

Connection::~Connection() {
    xcb_disconnect(connection_);
}

const xcb_query_extension_reply_t* Connection::Extension(xcb_extension_t& id) const {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(get(), &id);
    return extension && extension->present ? extension : nullptr;
}

xcb_atom_t Connection::Atom(std::string_view name) const {
    const std::lock_guard lock(atoms_mutex_);
    if (const auto known = atoms_.find(name); known != atoms_.end()) return known->second;

    const auto reply =
        Await(xcb_intern_atom_reply, xcb_intern_atom(get(), /*only_if_exists=*/0, name.size(), name.data()));
    if (!reply) return XCB_NONE;
    atoms_.emplace(name, reply->atom);
    return reply->atom;
}

bool Connection::Check(xcb_void_cookie_t cookie) const {
    const Reply<xcb_generic_error_t> error(xcb_request_check(get(), cookie));
    return !error && ok();
}

bool Connection::Sync() const {
    return Await(xcb_get_input_focus_reply, xcb_get_input_focus(get())) != nullptr;
}

}  // namespace x11
