#include "platform/screencodec/change_search.h"

#include <array>
#include <cstring>
#include <optional>

namespace screencodec {
namespace {

// How many changed tiles are looked for in the previous picture. A prime, so that they do not line up.
constexpr std::size_t kProbeCount = 23;

class ChangeSearch {
public:
    ChangeSearch(Plane current, Plane previous, TileGrid& grid)
        : current_(current), previous_(previous), grid_(grid) {}

    // Marks the changed tiles literal and counts them. It goes row by row, as memory is read fastest.
    std::size_t MarkChanged() {
        std::fill(grid_.kinds.begin(), grid_.kinds.end(), TileKind::kKept);
        std::size_t changed = 0;
        for (int y = 0; y < grid_.height; ++y) {
            if (SameRun(0, y, grid_.width, 0)) continue;
            TileKind* kind = &grid_.kinds[y / kTileHeight * grid_.columns];
            for (int x = 0; x < grid_.width; x += kTileWidth, ++kind) {
                if (*kind != TileKind::kKept) continue;
                if (SameRun(x, y, std::min(kTileWidth, grid_.width - x), 0)) continue;
                *kind = TileKind::kLiteral;
                ++changed;
            }
        }
        return changed;
    }

    // The shift that most of an even sample of the changed tiles agree on; 0 when none has moved.
    int ElectShift(std::size_t changed) const {
        std::array<int, kProbeCount> votes{};
        int* const first = votes.data();
        int* last = first;
        std::size_t credit = 0;
        for (std::size_t index = 0; index < grid_.kinds.size(); ++index) {
            if (grid_.kinds[index] != TileKind::kLiteral) continue;
            credit += kProbeCount;
            if (credit < changed) continue;
            credit %= changed;
            if (const int shift = NearestShift(grid_.TileAt(index))) *last++ = shift;
        }
        const auto fewer_votes = [&](int a, int b) {
            return std::count(first, last, a) < std::count(first, last, b);
        };
        return first == last ? 0 : *std::max_element(first, last, fewer_votes);
    }

    void MarkShifted() {
        for (std::size_t index = 0; index < grid_.kinds.size(); ++index) {
            TileKind& kind = grid_.kinds[index];
            if (kind != TileKind::kLiteral) continue;
            const Tile tile = grid_.TileAt(index);
            if (grid_.HoldsShifted(tile, grid_.shift) && SameTile(tile, grid_.shift)) {
                kind = TileKind::kShifted;
            }
        }
    }

private:
    bool SameRun(int x, int y, int count, int shift) const {
        return std::memcmp(current_.At(x, y), previous_.At(x, y + shift), count * kPixelSize) == 0;
    }

    bool SameTile(const Tile& tile, int shift) const {
        for (int y = tile.y; y < tile.y + tile.height; ++y) {
            if (!SameRun(tile.x, y, tile.width, shift)) return false;
        }
        return true;
    }

    // A changed row of more than one colour: few other rows will be like it.
    std::optional<int> TellingRow(const Tile& tile) const {
        for (int y = tile.y; y < tile.y + tile.height; ++y) {
            const std::uint8_t* row = current_.At(tile.x, y);
            const bool plain = std::memcmp(row, row + kPixelSize, (tile.width - 1) * kPixelSize) == 0;
            if (!plain && !SameRun(tile.x, y, tile.width, 0)) return y;
        }
        return std::nullopt;
    }

    // Where the previous picture had this tile, in rows from here; 0 when nowhere.
    int NearestShift(const Tile& tile) const {
        const std::optional<int> row = TellingRow(tile);
        if (!row) return 0;
        for (int distance = 1; distance < grid_.height; ++distance) {
            for (const int shift : {distance, -distance}) {
                if (!grid_.HoldsShifted(tile, shift)) continue;
                if (SameRun(tile.x, *row, tile.width, shift) && SameTile(tile, shift)) return shift;
            }
        }
        return 0;
    }

    Plane current_;
    Plane previous_;
    TileGrid& grid_;
};

}  // namespace

bool FindChanges(Plane current, Plane previous, TileGrid& grid) {
    ChangeSearch search(current, previous, grid);
    const std::size_t changed = search.MarkChanged();
    if (changed == 0) return false;
    grid.shift = static_cast<std::int16_t>(search.ElectShift(changed));
    if (grid.shift != 0) search.MarkShifted();
    return true;
}

}  // namespace screencodec
