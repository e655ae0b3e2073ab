#include "platform/win32/shared_display.h"

#include <mutex>
#include <utility>

#include "platform/win32/immortal.h"

namespace win32 {
namespace {

// Nobody reads this connection's errors and broadcasts. Reading also notices a server that has gone.
bool DrainAndCheck(const x11::Connection& display) {
    while (display.PollEvent()) {
    }
    return display.ok();
}

}  // namespace

Display SharedDisplay() {
    struct Shared {
        std::mutex mutex;
        Display display;  // guarded by mutex
    };
    static Immortal<Shared> shared;

    const std::lock_guard lock(shared->mutex);
    if (!shared->display || !DrainAndCheck(*shared->display)) shared->display = x11::Connection::Open();
    if (!shared->display) SetLastError(ERROR_DEVICE_NOT_CONNECTED);
    return shared->display;
}

Display SharedDisplayFor(HWND window) {
    if (!window || !std::in_range<xcb_window_t>(window)) return Fail(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    return SharedDisplay();
}

}  // namespace win32
