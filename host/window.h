#pragma once

#include <functional>
#include <string>

#include "platform/win32/message.h"
#include "screenshare/records.h"

namespace host {

// A window for the library to draw into. It opens at 0,0, and closing it ends the main loop.
class Window {
public:
    // Gets the key and mouse messages.
    using InputHandler = std::function<void(UINT message, WPARAM wparam, LPARAM lparam)>;

    explicit Window(std::string title, InputHandler on_input = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // A size other than the one last asked for resizes it; otherwise the user's own choice stays.
    SsWindow Show(SsSize size);
    void Hide();
    void Clear();

private:
    static LRESULT Procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);

    const std::string title_;
    const InputHandler on_input_;
    HWND handle_ = 0;  // made by the first Show
    SsSize size_;
};

}  // namespace host
