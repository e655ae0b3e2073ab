#pragma once

#include <memory>
#include <optional>

#include "platform/screencodec/screen_codec.h"
#include "platform/screencodec/tile_grid.h"

namespace screencodec {

// What encoder and decoder both keep between frames.
class CodecState {
public:
    AsResult Init(std::uint32_t width, std::uint32_t height, std::uint32_t bit_count);

    // Whether this is a picture of the geometry given to Init.
    AsResult Check(const AsPicture* picture) const;

    // The latest picture, rows packed. Its pixels are defined while it has a number.
    Plane Reference() const { return {reference_.get(), grid.width * kPixelSize}; }

    // Room for the largest payload and one more byte, so that a pixel can be moved as a whole word.
    std::uint8_t* Payload() const { return payload_.get(); }
    std::size_t PayloadCapacity() const;
    std::size_t LiteralsOffset() const { return kShiftSize + grid.kinds.size(); }

    // Moves the reference's pixels into the grid's shifted tiles, whose sources must lie in the picture.
    void ApplyShift();

    TileGrid grid;
    std::optional<std::uint32_t> number;  // of the reference

private:
    std::unique_ptr<std::uint8_t[]> reference_;
    std::unique_ptr<std::uint8_t[]> payload_;
};

}  // namespace screencodec
