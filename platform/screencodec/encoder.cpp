#include <zstd.h>
#include <zstd_errors.h>

#include <cstring>
#include <new>

#include "platform/screencodec/change_search.h"
#include "platform/screencodec/codec_state.h"

namespace screencodec {
namespace {

constexpr int kCompressionLevel = 3;

class Encoder final : public IAsEncoder {
public:
    AsResult Init(std::uint32_t width, std::uint32_t height, std::uint32_t bit_count) override {
        if (!zstd_) return AS_ERR_NO_MEMORY;
        ZSTD_CCtx_setParameter(zstd_.get(), ZSTD_c_compressionLevel, kCompressionLevel);
        ZSTD_CCtx_setParameter(zstd_.get(), ZSTD_c_checksumFlag, 1);
        return state_.Init(width, height, bit_count);
    }

    AsResult Encode(const AsPicture* picture, std::uint32_t key_frame, std::uint8_t* output,
                    std::uint32_t* length, const AsRect*, const AsRect*, std::uint32_t) override {
        if (const AsResult result = state_.Check(picture); result != AS_OK) return result;
        if (!output || !length) return AS_ERR_ARGUMENT;
        if (*length < kHeaderSize) return AS_ERR_NO_ROOM;

        const Plane current{picture->pixels, picture->line_offset};
        const FrameKind kind = PlanFrame(current, key_frame != 0);
        std::size_t compressed = 0;
        if (kind != FrameKind::kUnchanged) {
            compressed = ZSTD_compress2(zstd_.get(), output + kHeaderSize, *length - kHeaderSize,
                                        state_.Payload(), WritePayload(current));
            if (ZSTD_getErrorCode(compressed) == ZSTD_error_memory_allocation) return AS_ERR_NO_MEMORY;
            if (ZSTD_isError(compressed)) return AS_ERR_NO_ROOM;
            Remember(current);
        }
        WriteHeader({kind, static_cast<std::uint16_t>(picture->width),
                     static_cast<std::uint16_t>(picture->height), *state_.number},
                    output);
        *length = static_cast<std::uint32_t>(kHeaderSize + compressed);
        return AS_OK;
    }

private:
    FrameKind PlanFrame(Plane current, bool key_frame) {
        TileGrid& grid = state_.grid;
        if (state_.number && !key_frame) {
            return FindChanges(current, state_.Reference(), grid) ? FrameKind::kDelta : FrameKind::kUnchanged;
        }
        std::fill(grid.kinds.begin(), grid.kinds.end(), TileKind::kLiteral);
        grid.shift = 0;
        return FrameKind::kKey;
    }

    // Returns its size.
    std::size_t WritePayload(Plane current) {
        const TileGrid& grid = state_.grid;
        std::uint8_t* const payload = state_.Payload();
        std::memcpy(payload, &grid.shift, kShiftSize);
        std::memcpy(payload + kShiftSize, grid.kinds.data(), grid.kinds.size());
        std::uint8_t* next = payload + state_.LiteralsOffset();
        grid.ForEachRun(TileKind::kLiteral, RowOrder::kTopDown,
                        [&](int x, int y, int count) { next = PackPixels(current.At(x, y), count, next); });
        return next - payload;
    }

    // Each pixel's fourth byte is overwritten by the next pixel.
    static std::uint8_t* PackPixels(const std::uint8_t* pixel, int count, std::uint8_t* packed) {
        for (; count > 0; --count, pixel += kPixelSize, packed += kLiteralPixelSize) {
            std::memcpy(packed, pixel, kPixelSize);
        }
        return packed;
    }

    void Remember(Plane current) {
        state_.ApplyShift();
        const Plane reference = state_.Reference();
        state_.grid.ForEachRun(TileKind::kLiteral, RowOrder::kTopDown, [&](int x, int y, int count) {
            std::memcpy(reference.At(x, y), current.At(x, y), count * kPixelSize);
        });
        state_.number = state_.number.value_or(0) + 1;
    }

    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> zstd_{ZSTD_createCCtx(), ZSTD_freeCCtx};
    CodecState state_;
};

}  // namespace
}  // namespace screencodec

IAsEncoder* CreateAsEncoder(std::uint32_t /*version*/) {
    return new (std::nothrow) screencodec::Encoder;
}

void DestroyAsEncoder(IAsEncoder* encoder) {
    delete encoder;
}
