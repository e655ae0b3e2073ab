#include "platform/video/api/handles.h"

#include <atomic>
#include <map>
#include <mutex>

namespace video {
namespace {

struct Table {
    std::mutex mutex;  // guards the two below
    std::map<QOR_V_Handle, std::shared_ptr<Object>> objects;
    std::uintptr_t last_number = 0;
};

// Never destroyed: objects may still run, or be deleted, while the process exits.
Table& TheTable() {
    static union Immortal {
        Immortal() : table() {}
        ~Immortal() {}
        Table table;
    } storage;
    return storage.table;
}

std::atomic<bool> initialised = false;

}  // namespace

void MarkInitialised() {
    initialised = true;
}

bool IsInitialised() {
    return initialised;
}

QOR_V_Handle Register(std::shared_ptr<Object> object) {
    Table& table = TheTable();
    const std::lock_guard lock(table.mutex);
    const auto handle = reinterpret_cast<QOR_V_Handle>(++table.last_number);
    table.objects[handle] = std::move(object);
    return handle;
}

void Unregister(QOR_V_Handle handle) {
    Table& table = TheTable();
    const std::lock_guard lock(table.mutex);
    table.objects.erase(handle);
}

std::shared_ptr<Object> FindObject(QOR_V_Handle handle) {
    Table& table = TheTable();
    const std::lock_guard lock(table.mutex);
    const auto found = table.objects.find(handle);
    return found == table.objects.end() ? nullptr : found->second;
}

}  // namespace video
