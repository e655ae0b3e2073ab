/*
 * Creates windows through platform/win32 and records the messages that reach them. The constructor
 * stores the object's address in the window's extra bytes, Procedure finds it there and appends to
 * received_, and WaitFor pumps the queue until enough matches are recorded. Nothing is locked, so
 * pump and read on the thread that made the window.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/win32/message.h"
#include "platform/win32/window.h"
#include "tests/support/wait.h"

namespace test {

// Dispatches the calling thread's messages until the condition holds; false when patience runs out first.
template <class Condition>
[[nodiscard]] bool PumpUntil(Condition condition) {
    return WaitUntil([&] {
        // The queue is emptied before the condition is asked, so the condition sees the effects of
        // everything dispatched in this round.
        for (MSG message; PeekMessageA(&message, 0, 0, 0, PM_REMOVE);) {
            DispatchMessageA(&message);
        }
        return condition();
    });
}

struct TestWindowOptions {
    RECT bounds = {0, 0, 200, 100};
    DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    DWORD ex_style = 0;
    UINT class_style = 0;
};

// A window of platform/win32 that notes what its procedure receives.
class TestWindow {
public:
    explicit TestWindow(const TestWindowOptions& options = {}) {
        const WNDCLASSA window_class{
            .style = options.class_style,
            .lpfnWndProc = Procedure,
            .cbWndExtra = sizeof(LONG_PTR),
            .lpszClassName = options.class_style ? "StyledTestWindow" : "TestWindow"};
        RegisterClassA(&window_class);
        const RECT& r = options.bounds;
        handle_ =
            CreateWindowExA(options.ex_style, window_class.lpszClassName, "Test window", options.style,
                            r.left, r.top, r.right - r.left, r.bottom - r.top, 0, nullptr, nullptr, nullptr);
        if (!handle_) throw std::runtime_error("no window");
        // Until this store Procedure finds a null pointer and records nothing, so messages sent
        // during CreateWindowExA are missing from received_.
        SetWindowLongPtrA(handle_, 0, reinterpret_cast<LONG_PTR>(this));
    }
    // The window holds this object's address, so the object must not be copied or moved.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    ~TestWindow() { DestroyWindow(handle_); }

    HWND handle() const { return handle_; }

    // Those received so far whose code lies in the range.
    std::vector<MSG> Received(UINT first, UINT last) const {
        std::vector<MSG> found;
        std::copy_if(received_.begin(), received_.end(), std::back_inserter(found),
                     [&](const MSG& m) { return m.message >= first && m.message <= last; });
        return found;
    }

    // Counts from the window's creation, not from this call: if one match is already recorded, the
    // default count is met at once, and waiting for another needs a count of 2.
    [[nodiscard]] bool WaitFor(UINT message, std::size_t count = 1) const {
        return PumpUntil([&] { return Received(message, message).size() >= count; });
    }

    std::function<void(const MSG&)> on_message;  // called inside the procedure

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        if (auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(window, 0))) {
            self->received_.push_back({window, message, wparam, lparam});
            // Runs after the message is recorded, so a callback that calls Received finds the
            // current one included.
            if (self->on_message) self->on_message({window, message, wparam, lparam});
        }
        return DefWindowProcA(window, message, wparam, lparam);
    }

    HWND handle_ = 0;
    std::vector<MSG> received_;
};

}  // namespace test
