#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/win32/gdi_pixels.h"
#include "platform/win32/last_error.h"
#include "platform/x11/connection.h"
#include "platform/x11/rect.h"

// What the GDI handles name. Private to this layer.
namespace win32::gdi {

inline constexpr int kMaxSide = 32767;  // cairo's limit, and X's
inline constexpr int kColorBits = 32;

class Object {
public:
    virtual ~Object() = default;
};

// Handles are never used twice, so a stale one finds nothing.
void* Add(std::shared_ptr<Object> object);
std::shared_ptr<Object> FindObject(const void* handle);
void RemoveObject(const void* handle);

// Null unless the handle names a living T.
template <class T>
std::shared_ptr<T> Find(const void* handle) {
    return std::dynamic_pointer_cast<T>(FindObject(handle));
}

template <class T>
BOOL Remove(const void* handle) {
    if (!Find<T>(handle)) return Fail(ERROR_INVALID_HANDLE, FALSE);
    RemoveObject(handle);
    return TRUE;
}

struct Brush final : Object {
    explicit Brush(COLORREF brush_color) : color(brush_color) {}

    const COLORREF color;
};

// Only its pixels change once it has a handle.
struct Bitmap final : Object {
    // None unless it is a 32-bit bitmap.
    Pixels pixels() const;
    std::size_t size() const { return static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight; }

    BITMAP info;
    bool bottom_up = false;
    std::unique_ptr<void, x11::Free> bits;
};

// Something to draw on and to copy from.
class Context : public Object {
public:
    using Access = std::function<bool(const Pixels& area)>;

    // Empty when there is nothing behind it any more.
    virtual x11::Rect Bounds() const = 0;

    // Both lend the pixels of an area inside the bounds. A writer must set every one of them.
    virtual bool Read(const x11::Rect& area, const Access& reader) const = 0;
    virtual bool Write(const x11::Rect& area, const Access& writer) = 0;

    std::atomic<int> stretch_mode = COLORONCOLOR;
};

}  // namespace win32::gdi
