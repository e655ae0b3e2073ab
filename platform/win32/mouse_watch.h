#pragma once

#include <chrono>

#include "platform/win32/hook.h"

// Private to the layer.
namespace win32 {

// What stands behind a mouse hook. X has no event for every move: core motion goes only to the window under
// the pointer, and raw motion leaves out warps. So the pointer is looked at on a short beat.
class MouseWatch {
public:
    static constexpr int kIntervalMs = 8;

    explicit MouseWatch(HOOKPROC procedure);

    // Calls the procedure when a look is due and finds the pointer moved. The procedure may end the watch.
    void Poll();

private:
    HOOKPROC procedure_;
    POINT position_;
    std::chrono::steady_clock::time_point next_look_;
};

}  // namespace win32
