#include "platform/win32/gdi_objects.h"

#include <mutex>
#include <unordered_map>

#include "platform/win32/immortal.h"

namespace win32 {
namespace {

struct Table {
    std::mutex mutex;  // guards the rest
    std::unordered_map<const void*, std::shared_ptr<gdi::Object>> objects;
    std::uintptr_t last_handle = 0;
};
Immortal<Table> table;

}  // namespace

void* gdi::Add(std::shared_ptr<Object> object) {
    const std::lock_guard lock(table->mutex);
    void* const handle = reinterpret_cast<void*>(++table->last_handle);
    table->objects.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<gdi::Object> gdi::FindObject(const void* handle) {
    const std::lock_guard lock(table->mutex);
    const auto found = table->objects.find(handle);
    return found == table->objects.end() ? nullptr : found->second;
}

void gdi::RemoveObject(const void* handle) {
    const std::shared_ptr<Object> destroyed_outside_the_lock = FindObject(handle);
    const std::lock_guard lock(table->mutex);
    table->objects.erase(handle);
}

std::size_t CountGdiHandles() {
    const std::lock_guard lock(table->mutex);
    return table->objects.size();
}

std::optional<COLORREF> ColorOf(HBRUSH brush) {
    const auto found = gdi::Find<gdi::Brush>(brush);
    return found ? std::optional(found->color) : std::nullopt;
}

}  // namespace win32

using namespace win32::gdi;

HBRUSH CreateSolidBrush(COLORREF color) {
    return static_cast<HBRUSH>(Add(std::make_shared<Brush>(color & RGB(255, 255, 255))));
}

BOOL DeleteObject(HGDIOBJ object) {
    return Find<Brush>(object) ? Remove<Brush>(object) : Remove<Bitmap>(object);
}
