#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/screencodec/frame_format.h"

namespace screencodec {

inline constexpr std::size_t kPixelSize = 4;

// Pixels that belong to somebody else.
struct Plane {
    std::uint8_t* pixels = nullptr;
    std::size_t stride = 0;

    std::uint8_t* At(int x, int y) const { return pixels + y * stride + x * kPixelSize; }
};

struct Tile {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class RowOrder { kTopDown, kBottomUp };

// A picture cut into tiles, those at the right and bottom edges smaller, and what a frame does with each.
struct TileGrid {
    TileGrid() = default;
    TileGrid(int picture_width, int picture_height)
        : width(picture_width),
          height(picture_height),
          columns((width + kTileWidth - 1) / kTileWidth),
          kinds(columns * ((height + kTileHeight - 1) / kTileHeight)) {}

    Tile TileAt(std::size_t index) const {
        const int x = static_cast<int>(index % columns) * kTileWidth;
        const int y = static_cast<int>(index / columns) * kTileHeight;
        return {x, y, std::min(kTileWidth, width - x), std::min(kTileHeight, height - y)};
    }

    bool HoldsShifted(const Tile& tile, int rows) const {
        return tile.y + rows >= 0 && tile.y + rows + tile.height <= height;
    }

    // Calls visit(x, y, pixel count) for every stretch of a pixel row that lies in tiles of this kind.
    template <class Visit>
    void ForEachRun(TileKind kind, RowOrder order, Visit visit) const {
        for (int step = 0; step < height; ++step) {
            const int y = order == RowOrder::kTopDown ? step : height - 1 - step;
            const TileKind* const row = &kinds[y / kTileHeight * columns];
            const TileKind* const end = row + columns;
            for (const TileKind* first = std::find(row, end, kind); first != end;) {
                const TileKind* last = std::find_if(first, end, [&](TileKind next) { return next != kind; });
                const int x = static_cast<int>(first - row) * kTileWidth;
                visit(x, y, std::min(static_cast<int>(last - row) * kTileWidth, width) - x);
                first = std::find(last, end, kind);
            }
        }
    }

    int width = 0;
    int height = 0;
    std::size_t columns = 0;
    std::vector<TileKind> kinds;
    std::int16_t shift = 0;
};

}  // namespace screencodec
