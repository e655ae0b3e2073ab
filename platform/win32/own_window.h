#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/window.h"
#include "platform/x11/connection.h"

// The process's window classes and windows. Private to the layer; any thread.
namespace win32 {

class EventSource;

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    std::size_t window_bytes = 0;
    std::uint32_t background = 0;  // a pixel
};

struct OwnWindow {
    // Fixed before the window is added.
    xcb_window_t id = XCB_NONE;
    std::shared_ptr<const WindowClass> window_class;
    DWORD style = 0;
    DWORD ex_style = 0;
    DWORD thread_id = 0;
    std::shared_ptr<EventSource> source;  // the X window lives as long as this connection

    std::atomic<bool> destroying = false;

    std::mutex mutex;  // guards the rest, and keeps changes to the X window from overlapping
    std::vector<std::byte> bytes;
    SIZE size;  // as last asked for; X cannot hold an empty one
    bool shown = false;
    std::optional<COLORREF> color_key;

    bool HasArea() const { return size.cx > 0 && size.cy > 0; }
    bool IsTopmost() const { return (style & WS_POPUP) && (ex_style & WS_EX_TOPMOST); }
};

// Each sets the last error when it finds none.
std::shared_ptr<const WindowClass> FindWindowClass(const char* name);
std::shared_ptr<OwnWindow> FindOwnWindow(HWND handle);
std::shared_ptr<OwnWindow> RemoveOwnWindow(HWND handle);

void AddOwnWindow(std::shared_ptr<OwnWindow> window);
std::vector<std::shared_ptr<OwnWindow>> WindowsOfThread(DWORD thread_id);

// What these three do to the X window is not yet flushed.
void Raise(const x11::Connection& display, xcb_window_t window);
void LetInputThrough(const x11::Connection& display, xcb_window_t window);
void ShowNothing(const x11::Connection& display, xcb_window_t window);

}  // namespace win32
