#include "util/frame_check.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/clock.h"

namespace {

constexpr std::size_t kBands = 5;
constexpr std::size_t kSampleWidth = 4;
constexpr std::size_t kSampleHeight = 2;
constexpr std::uint8_t kNeutralChroma = 128;

struct Picture {
    const std::uint8_t* pPixels;
    SsPixelLayout eLayout;
    std::size_t nWidth;
    std::size_t nHeight;
    std::size_t nStride;

    bool IsPlanar() const { return eLayout == SS_LAYOUT_PLANAR_YUV; }
    std::size_t BytesPerPixel() const { return IsPlanar() ? 1 : SS_BYTES_PER_PIXEL; }

    // Tests up to `nCount` pixels of a row, stopping at its end.
    bool IsRunBlack(std::size_t x, std::size_t y, std::size_t nCount) const {
        const std::uint8_t* pRun = pPixels + y * nStride + x * BytesPerPixel();
        nCount = std::min(nCount, nWidth - x);
        if (IsPlanar())
            return std::all_of(pRun, pRun + nCount, [](std::uint8_t ucLuma) { return ucLuma == 0; });

        std::uint32_t dwBits = 0;
        for (std::size_t i = 0; i < nCount; ++i) {
            std::uint32_t dwPixel;
            std::memcpy(&dwPixel, pRun + i * sizeof dwPixel, sizeof dwPixel);
            dwBits |= dwPixel;
        }
        return (dwBits & (eLayout == SS_LAYOUT_COLOR_HIGH ? 0xFFFFFF00 : 0x00FFFFFF)) == 0;
    }

    // A place in the band that moves with the clock. Whatever the size, it stays inside the picture.
    bool IsSampleBlack(std::size_t nBand) const {
        constexpr std::size_t kMarginRows = 3;
        const std::size_t nBandRows = nHeight / kBands;
        const std::size_t nSpan = nBandRows > kMarginRows ? (nBandRows - kMarginRows) * nStride : 1;
        const DWORD dwTick = GetTickCount();
        const DWORD dwScatter = dwTick * dwTick;
        // The caller holds nStride >= nWidth >= 1, so nSpan is not 0.
        const std::size_t nOffset =  // NOLINTNEXTLINE(clang-analyzer-core.DivideZero)
            nBand * nBandRows * nStride + nBand * nStride / kBands + dwScatter % nSpan;

        const std::size_t x = std::min(nOffset % nStride / BytesPerPixel(), nWidth - 1);
        for (std::size_t y = nOffset / nStride; y < std::min(nOffset / nStride + kSampleHeight, nHeight);
             ++y) {
            if (!IsRunBlack(x, y, kSampleWidth)) return false;
        }
        const std::size_t nChromaBytes = 2 * (nStride / 2) * (nHeight / 2);
        return !IsPlanar() || nOffset / 2 >= nChromaBytes ||
               pPixels[nHeight * nStride + nOffset / 2] == kNeutralChroma;
    }
};

}  // namespace

bool IsFrameBlack(const std::uint8_t* pPixels, SsPixelLayout eLayout, std::uint32_t dwWidth,
                  std::uint32_t dwHeight, std::uint32_t dwStride) {
    const Picture picture{pPixels, eLayout, dwWidth, dwHeight, dwStride};
    if (!pPixels || dwWidth == 0 || dwHeight == 0 || dwStride < dwWidth * picture.BytesPerPixel())
        return false;

    for (std::size_t nBand = 0; nBand < kBands; ++nBand) {
        if (!picture.IsSampleBlack(nBand)) return false;
    }
    for (std::size_t y = 0; y < dwHeight && !picture.IsPlanar(); ++y) {
        if (!picture.IsRunBlack(0, y, dwWidth)) return false;
    }
    return true;
}

SsPixelLayout SsLayoutOf(const SsBmpData& frame) {
    if (frame.colorformat == SS_COLOR_XRGB) return SS_LAYOUT_COLOR_HIGH;
    return frame.colorformat == SS_COLOR_I420 ? SS_LAYOUT_PLANAR_YUV : SS_LAYOUT_COLOR_LOW;
}

bool IsFrameBlack(const SsBmpData& frame) {
    return IsFrameBlack(frame.pBuffer, SsLayoutOf(frame), frame.uiBmpWidth, frame.uiBmpHeight,
                        std::max(frame.iLineOffset, 0));
}
