#include "platform/win32/shared_display.h"

#include <cstdlib>
#include <mutex>
#include <string>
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
        std::string name;  // both guarded by mutex
        Display display;
    };
    static Immortal<Shared> shared;

    const char* variable = std::getenv("DISPLAY");
    const std::string name = variable ? variable : "";
    const std::lock_guard lock(shared->mutex);
    if (!shared->display || name != shared->name || !DrainAndCheck(*shared->display)) {
        shared->display = x11::Connection::Open(name.c_str());
        shared->name = name;
    }
    if (!shared->display) SetLastError(ERROR_DEVICE_NOT_CONNECTED);
    return shared->display;
}

Display SharedDisplayFor(HWND window) {
    if (!window || !std::in_range<xcb_window_t>(window)) return Fail(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    return SharedDisplay();
}

}  // namespace win32
