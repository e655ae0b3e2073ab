/*
 * Answers registry reads from the machine description, with no store behind them. Opening compares
 * the path with two known ones and hands out a constant as the key, which a query maps back to
 * that key's values. Opening allocates nothing, so closing just checks the handle.
 */
#include "platform/win32/registry.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/win32/last_error.h"
#include "platform/win32/machine.h"

namespace {

// Small numbers, which cannot be mistaken for the root keys with their top bit set.
constexpr HKEY kProcessorKey{1};
constexpr HKEY kLayersKey{2};

struct Value {
    DWORD type;
    std::string bytes;
};

Value Text(const std::string& text) {
    // The terminator is part of the value and of its size: "abc" takes 4 bytes.
    return {REG_SZ, text + '\0'};
}

Value Number(DWORD number) {
    return {REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
}

std::optional<Value> FindValue(HKEY key, const std::string& name) {
    win32::Machine machine = win32::GetMachine();
    if (key == kProcessorKey) {
        // A speed of 0 is not reported as a number; the value then counts as missing.
        if (name == "~MHz" && machine.megahertz != 0) return Number(machine.megahertz);
        if (name == "ProcessorNameString") return Text(machine.processor_name);
        if (name == "VendorIdentifier") return Text(machine.vendor);
    }
    if (key == kLayersKey && machine.compatibility_layers.contains(name)) {
        return Text(machine.compatibility_layers[name]);
    }
    return std::nullopt;
}

}  // namespace

LONG RegOpenKeyExA(HKEY root, const char* path, DWORD /*options*/, DWORD /*access*/, HKEY* key) {
    std::string_view name = path;
    // One trailing backslash is allowed. Otherwise the path must match exactly, case included.
    if (name.ends_with('\\')) name.remove_suffix(1);

    if (root == HKEY_LOCAL_MACHINE && name == R"(HARDWARE\DESCRIPTION\System\CentralProcessor\0)") {
        *key = kProcessorKey;
    } else if (root == HKEY_CURRENT_USER &&
               name == R"(Software\Microsoft\Windows NT\CurrentVersion\AppCompatFlags\Layers)") {
        *key = kLayersKey;
    } else {
        return ERROR_FILE_NOT_FOUND;
    }
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD* /*reserved*/, DWORD* type, BYTE* data,
                      DWORD* bytes) {
    const std::optional<Value> value = FindValue(key, name);
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->type;

    // The size is stored before the buffer is judged, so a caller that gets ERROR_MORE_DATA knows
    // how much to allocate. `bytes` must not be null, even when `data` is.
    const DWORD capacity = std::exchange(*bytes, static_cast<DWORD>(value->bytes.size()));
    if (!data) return ERROR_SUCCESS;
    if (capacity < value->bytes.size()) return ERROR_MORE_DATA;
    std::copy(value->bytes.begin(), value->bytes.end(), data);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    return key == kProcessorKey || key == kLayersKey ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
