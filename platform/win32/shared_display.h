#pragma once

#include <memory>

#include "platform/win32/last_error.h"
#include "platform/x11/connection.h"

// Private to the layer.
namespace win32 {

using Display = std::shared_ptr<const x11::Connection>;

// The process's connection for requests that need no events. It is opened at the first use, and again when
// the server has gone. Null, with the last error set, when there is no display.
Display SharedDisplay();

// The same, but also null when the handle cannot be an X window.
Display SharedDisplayFor(HWND window);

}  // namespace win32
