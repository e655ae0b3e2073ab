#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win32/icon.h"

// Private to the layer.
namespace win32 {

enum class IconKind : std::uint32_t {
    kApplicationIcon = 1,
    kWindowIcon,      // the id is the window's
    kStandardCursor,  // the id is an IDC_ constant
    kCustomCursor,    // the id is the server's serial number of the cursor
};

// What an icon or cursor handle holds. Nothing is kept behind it, so nothing has to be freed.
struct IconName {
    IconKind kind;
    std::uint32_t id;

    static IconName Of(HICON handle) {
        const auto bits = reinterpret_cast<std::uint64_t>(handle);
        return {static_cast<IconKind>(bits >> 32), static_cast<std::uint32_t>(bits)};
    }
    HICON ToHandle() const { return reinterpret_cast<HICON>(static_cast<std::uint64_t>(kind) << 32 | id); }
};

struct IconPicture {
    int width = 0;
    int height = 0;
    POINT hot_spot;
    bool premultiplied = false;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// Empty when the cursor that is shown is another by now.
std::optional<IconPicture> ReadCustomCursor(std::uint32_t serial);

}  // namespace win32
