#include "platform/screencodec/codec_state.h"

#include <cstring>
#include <limits>
#include <new>

namespace screencodec {
namespace {

constexpr std::uint32_t kBitCount = 32;
constexpr std::uint32_t kMaxSide = std::numeric_limits<std::int16_t>::max();  // every shift fits its field

}  // namespace

AsResult CodecState::Init(std::uint32_t width, std::uint32_t height, std::uint32_t bit_count) {
    *this = {};
    if (width == 0 || width > kMaxSide || height == 0 || height > kMaxSide || bit_count != kBitCount) {
        return AS_ERR_ARGUMENT;
    }
    try {
        grid = TileGrid(static_cast<int>(width), static_cast<int>(height));
        payload_ = std::make_unique_for_overwrite<std::uint8_t[]>(PayloadCapacity() + 1);
        reference_ = std::make_unique_for_overwrite<std::uint8_t[]>(kPixelSize * width * height);
    } catch (const std::bad_alloc&) {
        *this = {};
        return AS_ERR_NO_MEMORY;
    }
    return AS_OK;
}

AsResult CodecState::Check(const AsPicture* picture) const {
    if (!reference_) return AS_ERR_NOT_READY;
    const bool matches = picture && picture->pixels && picture->bit_count == kBitCount &&
                         picture->width == static_cast<std::uint32_t>(grid.width) &&
                         picture->height == static_cast<std::uint32_t>(grid.height) &&
                         picture->line_offset >= Reference().stride;
    return matches ? AS_OK : AS_ERR_ARGUMENT;
}

std::size_t CodecState::PayloadCapacity() const {
    return LiteralsOffset() + kLiteralPixelSize * grid.width * grid.height;
}

void CodecState::ApplyShift() {
    if (grid.shift == 0) return;
    // In this order a row is read before it is overwritten.
    const RowOrder order = grid.shift > 0 ? RowOrder::kTopDown : RowOrder::kBottomUp;
    const Plane reference = Reference();
    grid.ForEachRun(TileKind::kShifted, order, [&](int x, int y, int count) {
        std::memcpy(reference.At(x, y), reference.At(x, y + grid.shift), count * kPixelSize);
    });
}

}  // namespace screencodec
