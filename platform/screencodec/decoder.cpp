#include <zstd.h>

#include <cstring>
#include <new>

#include "platform/screencodec/codec_state.h"

namespace screencodec {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

class Decoder final : public IAsDecoder {
public:
    AsResult Init(std::uint32_t width, std::uint32_t height, std::uint32_t output_width,
                  std::uint32_t output_height, std::uint32_t bit_count) override {
        if (!zstd_) return AS_ERR_NO_MEMORY;
        if (output_width != width || output_height != height) return AS_ERR_ARGUMENT;
        return state_.Init(width, height, bit_count);
    }

    AsResult Decode(const std::uint8_t* data, std::uint32_t length, const AsPicture* picture) override {
        if (const AsResult result = state_.Check(picture); result != AS_OK) return result;
        if (!data) return AS_ERR_ARGUMENT;
        if (const AsResult result = UpdateReference({data, length}); result != AS_OK) return result;
        CopyReference({picture->pixels, picture->line_offset});
        return AS_OK;
    }

private:
    AsResult UpdateReference(std::span<const std::uint8_t> frame) {
        const std::optional<FrameHeader> header = ReadHeader(frame);
        if (!header || header->width != state_.grid.width || header->height != state_.grid.height) {
            return AS_ERR_BAD_FRAME;
        }
        const std::span<const std::uint8_t> compressed = frame.subspan(kHeaderSize);
        const bool held = state_.number == header->number;
        if (header->kind == FrameKind::kUnchanged) {
            if (!compressed.empty()) return AS_ERR_BAD_FRAME;
            return held ? AS_OK : AS_ERR_NO_REFERENCE;
        }
        if (header->kind == FrameKind::kDelta) {
            if (held) return AS_OK;  // a repeat, whose shift must not be applied twice
            if (state_.number != header->number - 1) return AS_ERR_NO_REFERENCE;
        }
        if (!ReadPayload(compressed, header->kind)) return AS_ERR_BAD_FRAME;
        state_.ApplyShift();
        ApplyLiterals();
        state_.number = header->number;
        return AS_OK;
    }

    // Fills the grid. True when every tile can be carried out and the literal pixels are all there.
    bool ReadPayload(std::span<const std::uint8_t> compressed, FrameKind frame_kind) {
        const std::size_t size = ZSTD_decompressDCtx(zstd_.get(), state_.Payload(), state_.PayloadCapacity(),
                                                     compressed.data(), compressed.size());
        if (ZSTD_isError(size) || size < state_.LiteralsOffset()) return false;

        TileGrid& grid = state_.grid;
        std::memcpy(&grid.shift, state_.Payload(), kShiftSize);
        std::memcpy(grid.kinds.data(), state_.Payload() + kShiftSize, grid.kinds.size());
        std::size_t literal_pixels = 0;
        for (std::size_t index = 0; index < grid.kinds.size(); ++index) {
            const Tile tile = grid.TileAt(index);
            const TileKind kind = grid.kinds[index];
            if (kind == TileKind::kLiteral) {
                literal_pixels += static_cast<std::size_t>(tile.width) * tile.height;
                continue;
            }
            const bool from_reference = kind == TileKind::kKept ||
                                        (kind == TileKind::kShifted && grid.HoldsShifted(tile, grid.shift));
            if (!from_reference || frame_kind == FrameKind::kKey) return false;
        }
        return size == state_.LiteralsOffset() + literal_pixels * kLiteralPixelSize;
    }

    void ApplyLiterals() {
        const Plane reference = state_.Reference();
        const std::uint8_t* next = state_.Payload() + state_.LiteralsOffset();
        state_.grid.ForEachRun(TileKind::kLiteral, RowOrder::kTopDown, [&](int x, int y, int count) {
            next = UnpackPixels(next, count, reference.At(x, y));
        });
    }

    static const std::uint8_t* UnpackPixels(const std::uint8_t* packed, int count, std::uint8_t* pixel) {
        for (; count > 0; --count, packed += kLiteralPixelSize, pixel += kPixelSize) {
            std::uint32_t value = 0;
            std::memcpy(&value, packed, kPixelSize);
            value |= kOpaque;
            std::memcpy(pixel, &value, kPixelSize);
        }
        return packed;
    }

    void CopyReference(Plane output) const {
        const Plane reference = state_.Reference();
        for (int y = 0; y < state_.grid.height; ++y) {
            std::memcpy(output.At(0, y), reference.At(0, y), reference.stride);
        }
    }

    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> zstd_{ZSTD_createDCtx(), ZSTD_freeDCtx};
    CodecState state_;
};

}  // namespace
}  // namespace screencodec

IAsDecoder* CreateAsDecoder(std::uint32_t /*version*/) {
    return new (std::nothrow) screencodec::Decoder;
}

void DestroyAsDecoder(IAsDecoder* decoder) {
    delete decoder;
}
