#pragma once

#include <memory>
#include <type_traits>

#include "platform/win32/gdi.h"

// Owners of GDI handles.
namespace win32 {

struct DeleteGdi {
    void operator()(HDC dc) const { DeleteDC(dc); }
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

struct ReleaseWindowDc {
    HWND window = 0;
    void operator()(HDC dc) const { ReleaseDC(window, dc); }
};

using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteGdi>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteGdi>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, DeleteGdi>;
using UniqueWindowDc = std::unique_ptr<std::remove_pointer_t<HDC>, ReleaseWindowDc>;

// GetDC, released at the end of the scope.
inline UniqueWindowDc AcquireDc(HWND window) {
    return UniqueWindowDc(GetDC(window), {window});
}

}  // namespace win32
