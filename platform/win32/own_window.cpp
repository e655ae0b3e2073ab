/*
 * Holds the process's window classes and windows in two maps behind one mutex, and builds class
 * registration and window lookup on them. Lookups return shared pointers, so an object taken out
 * of its map lives on while somebody still holds it. The mutex covers the maps alone; a window's
 * changing state has a mutex of its own.
 */
#include "platform/win32/own_window.h"

#include <map>

#include "platform/win32/gdi_pixels.h"
#include "platform/win32/immortal.h"
#include "platform/win32/last_error.h"

namespace win32 {
namespace {

struct Tables {
    std::mutex mutex;  // guards both
    std::map<std::string, std::shared_ptr<const WindowClass>> classes;
    std::map<HWND, std::shared_ptr<OwnWindow>> windows;

    // The caller must hold the mutex. The map is ordered by handle, so among several windows of
    // the class the lowest handle is returned, and 0 when there is none.
    HWND FindOfClass(const std::string& name) const {
        for (const auto& [handle, window] : windows) {
            if (window->window_class->name == name) return handle;
        }
        return 0;
    }
};

Tables& TheTables() {
    static Immortal<Tables> tables;
    return *tables;
}

}  // namespace

std::shared_ptr<const WindowClass> FindWindowClass(const char* name) {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.mutex);
    const auto found = tables.classes.find(name ? name : "");
    return found != tables.classes.end() ? found->second : Fail(ERROR_CLASS_DOES_NOT_EXIST, nullptr);
}

std::shared_ptr<OwnWindow> FindOwnWindow(HWND handle) {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.mutex);
    const auto found = tables.windows.find(handle);
    return found != tables.windows.end() ? found->second : Fail(ERROR_INVALID_WINDOW_HANDLE, nullptr);
}

std::shared_ptr<OwnWindow> RemoveOwnWindow(HWND handle) {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.mutex);
    // Finding and removing are one step under the lock, so when two threads remove the same
    // handle, just one of them gets the window.
    const auto removed = tables.windows.extract(handle);
    return removed ? removed.mapped() : Fail(ERROR_INVALID_WINDOW_HANDLE, nullptr);
}

void AddOwnWindow(std::shared_ptr<OwnWindow> window) {
    Tables& tables = TheTables();
    const HWND handle = window->id;
    const std::lock_guard lock(tables.mutex);
    // The window's id must be set by now, as it is the key. An entry already under that handle is
    // replaced.
    tables.windows[handle] = std::move(window);
}

std::vector<std::shared_ptr<OwnWindow>> WindowsOfThread(DWORD thread_id) {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.mutex);
    // The caller gets a list of its own and the lock is released, so it can call RemoveOwnWindow
    // while walking the list, as the end of a thread does.
    std::vector<std::shared_ptr<OwnWindow>> windows;
    for (const auto& [handle, window] : tables.windows) {
        if (window->thread_id == thread_id) windows.push_back(window);
    }
    return windows;
}

}  // namespace win32

ATOM RegisterClassA(const WNDCLASSA* window_class) {
    if (!window_class || !window_class->lpszClassName || !window_class->lpfnWndProc ||
        window_class->cbWndExtra < 0) {
        return win32::Fail(ERROR_INVALID_PARAMETER, 0);
    }
    // The name is copied, so the caller's string need not outlast the call. A background brush
    // that yields no colour counts as black.
    const auto entry = std::make_shared<const win32::WindowClass>(win32::WindowClass{
        .name = window_class->lpszClassName,
        .style = window_class->style,
        .procedure = window_class->lpfnWndProc,
        .window_bytes = static_cast<std::size_t>(window_class->cbWndExtra),
        .background = win32::ToPixel(win32::ColorOf(window_class->hbrBackground).value_or(RGB(0, 0, 0)))});

    win32::Tables& tables = win32::TheTables();
    const std::lock_guard lock(tables.mutex);
    // emplace leaves an existing class untouched, so a second registration of a name fails. The
    // atom is the same for each class: it reports success and does not identify the class.
    return tables.classes.emplace(entry->name, entry).second ? TRUE
                                                             : win32::Fail(ERROR_CLASS_ALREADY_EXISTS, 0);
}

BOOL UnregisterClassA(const char* class_name, HINSTANCE) {
    const std::string name = class_name ? class_name : "";
    win32::Tables& tables = win32::TheTables();
    const std::lock_guard lock(tables.mutex);
    // The check and the removal share one lock, so no window can enter the table between them.
    if (tables.FindOfClass(name)) return win32::Fail(ERROR_CLASS_HAS_WINDOWS, FALSE);
    return tables.classes.erase(name) ? TRUE : win32::Fail(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
}

HWND FindWindowA(const char* class_name, const char* title) {
    if (!class_name || title) return win32::Fail(ERROR_INVALID_PARAMETER, 0);
    win32::Tables& tables = win32::TheTables();
    const std::lock_guard lock(tables.mutex);
    // Finding no window gives 0 and leaves the last error as it was.
    return tables.FindOfClass(class_name);
}
