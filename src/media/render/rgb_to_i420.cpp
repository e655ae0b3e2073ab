#include "media/render/rgb_to_i420.h"

#include <tmmintrin.h>

#include <algorithm>

#include "t120/communication/h/bmp_data.h"

namespace {

struct Weights {
    std::int8_t blue;
    std::int8_t green;
    std::int8_t red;
};

constexpr Weights kVectorLuma{13, 65, 33};  // in 128ths, since 129 does not fit a signed byte
constexpr Weights kChromaU{112, -74, -38};  // in 256ths
constexpr Weights kChromaV{-18, -94, 112};
constexpr int kLumaOffset = 16;
constexpr int kChromaOffset = 128;

constexpr std::size_t kPixel = SS_BYTES_PER_PIXEL;
constexpr std::size_t kStep = 16;  // pixels that a vector kernel converts at once

std::size_t Half(std::uint32_t dwSide) {
    return (std::size_t{dwSide} + 1) / 2;
}

// Two source rows and where they go. The last row of an odd picture is paired with itself.
struct RowPair {
    const std::uint8_t* pTop;
    const std::uint8_t* pBottom;
    std::uint8_t* pTopY;
    std::uint8_t* pBottomY;
    std::uint8_t* pU;
    std::uint8_t* pV;
    std::size_t width;
};

bool ConvertRows(void (*convert)(const RowPair&), const std::uint8_t* pSource, std::size_t sourceStride,
                 const SsI420Planes& planes, std::uint32_t dwWidth, std::uint32_t dwHeight) {
    if (!pSource || !planes.y.pData || !planes.u.pData || !planes.v.pData || !dwWidth || !dwHeight)
        return false;
    const auto row = [](const SsPlane& plane, std::size_t y) { return plane.pData + y * plane.stride; };
    for (std::size_t top = 0; top < dwHeight; top += 2) {
        const std::size_t bottom = std::min<std::size_t>(top + 1, dwHeight - 1);
        convert({pSource + top * sourceStride, pSource + bottom * sourceStride, row(planes.y, top),
                 row(planes.y, bottom), row(planes.u, top / 2), row(planes.v, top / 2), dwWidth});
    }
    return true;
}

// ---- Portable

std::uint8_t Luma(const std::uint8_t* pPixel) {
    return static_cast<std::uint8_t>(((25 * pPixel[0] + 129 * pPixel[1] + 66 * pPixel[2] + 128) >> 8) +
                                     kLumaOffset);
}

std::uint8_t Chroma(const std::uint8_t* pPixel, Weights weights) {
    const int sum = weights.blue * pPixel[0] + weights.green * pPixel[1] + weights.red * pPixel[2];
    return static_cast<std::uint8_t>(((sum + 128) >> 8) + kChromaOffset);
}

void ChromaFromColumn(const RowPair& rows, std::size_t first) {
    for (std::size_t x = first; x < rows.width; x += 2) {
        rows.pU[x / 2] = Chroma(rows.pTop + x * kPixel, kChromaU);
        rows.pV[x / 2] = Chroma(rows.pTop + x * kPixel, kChromaV);
    }
}

void ConvertPairPortable(const RowPair& rows) {
    for (std::size_t x = 0; x < rows.width; ++x) {
        rows.pTopY[x] = Luma(rows.pTop + x * kPixel);
        rows.pBottomY[x] = Luma(rows.pBottom + x * kPixel);
    }
    ChromaFromColumn(rows, 0);
}

// ---- SSSE3. Unaligned loads cost nothing on aligned rows, so one set of kernels serves all.

// Pixels 4 x `quad` to 4 x `quad` + 3.
__m128i Load(const std::uint8_t* pPixels, int quad) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pPixels) + quad);
}

// The weighted sums of eight pixels, 16 bits each.
[[gnu::target("ssse3")]] __m128i Weigh(__m128i first, __m128i second, Weights weights) {
    const __m128i table = _mm_set1_epi32(static_cast<std::uint8_t>(weights.blue) |
                                         static_cast<std::uint8_t>(weights.green) << 8 |
                                         static_cast<std::uint8_t>(weights.red) << 16);
    return _mm_hadd_epi16(_mm_maddubs_epi16(first, table), _mm_maddubs_epi16(second, table));
}

[[gnu::target("ssse3")]] void LumaStep(const std::uint8_t* pPixels, std::uint8_t* pY) {
    const __m128i low = _mm_srli_epi16(Weigh(Load(pPixels, 0), Load(pPixels, 1), kVectorLuma), 7);
    const __m128i high = _mm_srli_epi16(Weigh(Load(pPixels, 2), Load(pPixels, 3), kVectorLuma), 7);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pY),
                     _mm_add_epi8(_mm_packus_epi16(low, high), _mm_set1_epi8(kLumaOffset)));
}

// The averages of the four 2 x 2 blocks in two quads of both rows.
__m128i AverageBlocks(const std::uint8_t* pTop, const std::uint8_t* pBottom, int quad) {
    const __m128 first = _mm_castsi128_ps(_mm_avg_epu8(Load(pTop, quad), Load(pBottom, quad)));
    const __m128 second = _mm_castsi128_ps(_mm_avg_epu8(Load(pTop, quad + 1), Load(pBottom, quad + 1)));
    return _mm_avg_epu8(_mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0))),
                        _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1))));
}

[[gnu::target("ssse3")]] void StoreChroma(__m128i first, __m128i second, Weights weights,
                                          std::uint8_t* pOut) {
    const __m128i chroma =
        _mm_add_epi16(_mm_srai_epi16(Weigh(first, second, weights), 8), _mm_set1_epi16(kChromaOffset));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pOut), _mm_packus_epi16(chroma, chroma));
}

[[gnu::target("ssse3")]] void ConvertPairSsse3(const RowPair& rows) {
    for (std::size_t next = 0; next < rows.width; next += kStep) {
        const std::size_t x = std::min(next, rows.width - kStep);  // the last step overlaps the one before
        LumaStep(rows.pTop + x * kPixel, rows.pTopY + x);
        LumaStep(rows.pBottom + x * kPixel, rows.pBottomY + x);
    }
    const std::size_t whole = rows.width - rows.width % kStep;
    for (std::size_t x = 0; x < whole; x += kStep) {
        const __m128i first = AverageBlocks(rows.pTop + x * kPixel, rows.pBottom + x * kPixel, 0);
        const __m128i second = AverageBlocks(rows.pTop + x * kPixel, rows.pBottom + x * kPixel, 2);
        StoreChroma(first, second, kChromaU, rows.pU + x / 2);
        StoreChroma(first, second, kChromaV, rows.pV + x / 2);
    }
    ChromaFromColumn(rows, whole);
}

}  // namespace

std::size_t I420Size(std::uint32_t dwWidth, std::uint32_t dwHeight) {
    return std::size_t{dwWidth} * dwHeight + 2 * Half(dwWidth) * Half(dwHeight);
}

SsI420Planes I420Planes(std::uint8_t* pBuffer, std::uint32_t dwWidth, std::uint32_t dwHeight) {
    std::uint8_t* const pU = pBuffer + std::size_t{dwWidth} * dwHeight;
    return {{pBuffer, dwWidth}, {pU, Half(dwWidth)}, {pU + Half(dwWidth) * Half(dwHeight), Half(dwWidth)}};
}

void ConvertRgb32ToI420(const std::uint8_t* pSource, std::uint8_t* pDestination, std::uint32_t dwWidth,
                        std::uint32_t dwHeight) {
    if (!pDestination) return;
    const SsI420Planes planes = I420Planes(pDestination, dwWidth, dwHeight);
    if (!ArgbToI420Simd(pSource, dwWidth * kPixel, planes, dwWidth, dwHeight)) {
        ArgbToI420C(pSource, dwWidth * kPixel, planes, dwWidth, dwHeight);
    }
}

void ArgbToI420C(const std::uint8_t* pSource, std::size_t sourceStride, const SsI420Planes& planes,
                 std::uint32_t dwWidth, std::uint32_t dwHeight) {
    ConvertRows(ConvertPairPortable, pSource, sourceStride, planes, dwWidth, dwHeight);
}

bool ArgbToI420Simd(const std::uint8_t* pSource, std::size_t sourceStride, const SsI420Planes& planes,
                    std::uint32_t dwWidth, std::uint32_t dwHeight) {
    const auto convert = dwWidth < kStep ? ConvertPairPortable : ConvertPairSsse3;
    return __builtin_cpu_supports("ssse3") &&
           ConvertRows(convert, pSource, sourceStride, planes, dwWidth, dwHeight);
}
