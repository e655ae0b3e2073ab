/*
 * Wraps one native window that first appears on Show and lives until the destructor. The window
 * keeps a pointer to its Window object in its extra bytes, through which the static Procedure
 * finds the handler for key and mouse messages.
 */
#include "host/window.h"

#include <stdexcept>

#include "platform/win32/gdi_handle.h"
#include "platform/win32/window.h"
#include "platform/win32/window_info.h"

namespace host {
namespace {

constexpr const char* kClassName = "screenshare";

// The key range also takes in the character messages between its ends.
bool IsInput(UINT message) {
    return (message >= WM_KEYDOWN && message <= WM_SYSKEYUP) ||
           (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

}  // namespace

Window::Window(std::string title, InputHandler on_input)
    : title_(std::move(title)), on_input_(std::move(on_input)) {
    // Without CS_DBLCLKS: two plain clicks travel, and the sharer's desktop decides what they are.
    static const WNDCLASSA window_class{
        .lpfnWndProc = Procedure, .cbWndExtra = sizeof(LONG_PTR), .lpszClassName = kClassName};
    // A static local, so the class is registered once however many windows are made.
    [[maybe_unused]] static const ATOM registered = RegisterClassA(&window_class);
}

Window::~Window() {
    if (handle_) DestroyWindow(handle_);
}

SsWindow Window::Show(SsSize size) {
    if (!handle_) {
        handle_ = CreateWindowExA(0, kClassName, title_.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, size.cx, size.cy,
                                  0, nullptr, nullptr, nullptr);
        if (!handle_) throw std::runtime_error("cannot open a window");
        // Messages sent during creation come before this and find a null pointer, which Procedure
        // passes over. The object cannot be copied or moved, so the pointer holds.
        SetWindowLongPtrA(handle_, 0, reinterpret_cast<LONG_PTR>(this));
    } else if (size != size_) {
        // The flags make it ignore HWND_TOP and 0,0, so the window stays where the user put it.
        SetWindowPos(handle_, HWND_TOP, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
    size_ = size;
    ShowWindow(handle_, SW_SHOW);
    return handle_;
}

void Window::Hide() {
    if (handle_) ShowWindow(handle_, SW_HIDE);
}

void Window::Clear() {
    RECT area;
    // Before the first Show there is nothing to paint.
    if (!handle_ || !GetClientRect(handle_, &area)) return;
    const win32::UniqueBrush black(CreateSolidBrush(RGB(0, 0, 0)));
    FillRect(win32::AcquireDc(handle_).get(), &area, black.get());
}

LRESULT Window::Procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CLOSE || message == WM_DESTROY) {
        PostQuitMessage(0);  // the window itself goes after the component that draws into it
    } else if (IsInput(message)) {
        const auto* window = reinterpret_cast<Window*>(GetWindowLongPtrA(handle, 0));
        if (window && window->on_input_) window->on_input_(message, wparam, lparam);
    }
    return 0;
}

}  // namespace host
