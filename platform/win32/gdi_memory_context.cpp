#include <mutex>
#include <utility>

#include "platform/win32/gdi_objects.h"

using win32::Fail;
using win32::Pixels;
using namespace win32::gdi;

namespace {

// What a new context has selected. It names no bitmap, but can be selected back.
char stock_bitmap;

class MemoryContext final : public Context {
public:
    HGDIOBJ Select(HGDIOBJ handle, std::shared_ptr<Bitmap> bitmap) {
        const std::lock_guard lock(mutex_);
        bitmap_ = std::move(bitmap);
        return std::exchange(handle_, handle);
    }

    HGDIOBJ handle() const {
        const std::lock_guard lock(mutex_);
        return handle_;
    }

    std::shared_ptr<Bitmap> bitmap() const {
        const std::lock_guard lock(mutex_);
        return bitmap_;
    }

    x11::Rect Bounds() const override {
        const auto selected = bitmap();
        return selected ? BoundsOf(*selected) : x11::Rect{};
    }

    bool Read(const x11::Rect& area, const Access& reader) const override {
        const auto selected = bitmap();
        // Another thread may have selected a smaller one since the area was clipped.
        if (!selected || Intersect(area, BoundsOf(*selected)) != area) return false;
        const Pixels all = selected->pixels();
        return reader({all.Row(area.y) + area.x, area.width, area.height, all.stride});
    }

    bool Write(const x11::Rect& area, const Access& writer) override { return Read(area, writer); }

private:
    static x11::Rect BoundsOf(const Bitmap& bitmap) {
        return {0, 0, bitmap.info.bmWidth, bitmap.info.bmHeight};
    }

    mutable std::mutex mutex_;  // guards the two below
    HGDIOBJ handle_ = &stock_bitmap;
    std::shared_ptr<Bitmap> bitmap_;
};

}  // namespace

HDC CreateCompatibleDC(HDC /*like*/) {
    return static_cast<HDC>(Add(std::make_shared<MemoryContext>()));
}

BOOL DeleteDC(HDC dc) {
    return Remove<MemoryContext>(dc);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ bitmap) {
    const auto context = Find<MemoryContext>(dc);
    const auto found = Find<Bitmap>(bitmap);
    const bool selectable = found ? found->info.bmBitsPixel == kColorBits : bitmap == &stock_bitmap;
    return context && selectable ? context->Select(bitmap, found) : Fail(ERROR_INVALID_HANDLE, nullptr);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    const auto context = Find<MemoryContext>(dc);
    return context && type == OBJ_BITMAP ? context->handle() : Fail(ERROR_INVALID_HANDLE, nullptr);
}

Pixels win32::PixelsOf(HDC memory_dc) {
    const auto context = Find<MemoryContext>(memory_dc);
    const auto bitmap = context ? context->bitmap() : nullptr;
    return bitmap ? bitmap->pixels() : Pixels{};
}
