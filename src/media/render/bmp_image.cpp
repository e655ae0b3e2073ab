/*
 * Builds a BMP file in one block of memory: Create allocates and fills the block, then lays the
 * two headers over its start, leaving the fill value in the pixels.
 */
#include "media/render/bmp_image.h"

#include <cstring>
#include <new>

#include "media/render/bmp_file.h"
#include "media/render/picture_size.h"

SsBytes AllocateFilled(std::size_t size, std::uint8_t ucFill) {
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The nothrow form yields null instead of throwing, which lets the loop try again.
        if (SsBytes pBytes{new (std::nothrow) std::uint8_t[size]}) {
            std::memset(pBytes.get(), ucFill, size);
            return pBytes;
        }
    }
    return nullptr;
}

BITMAPINFOHEADER TopDownHeader(SsPictureSize stSize) {
    const SsRect rect = ToRect(stSize);
    // The negated height is what marks the rows as top-down.
    return MakeBmpInfoHeader(rect.right, -rect.bottom, SS_BIT_COUNT);
}

std::optional<CSsBmpImage> CSsBmpImage::Create(SsPictureSize stSize, std::uint8_t ucFill) {
    CSsBmpImage image(AllocateFilled(kLead + SS_DIB_PIXEL_OFFSET + PixelBytes(stSize), ucFill));
    if (!image.m_pMemory) return std::nullopt;

    const BITMAPINFOHEADER stInfo = TopDownHeader(stSize);
    const BITMAPFILEHEADER stFile = MakeBmpFileHeader(stInfo);
    std::memcpy(image.GetFile(), &stFile, sizeof stFile);
    std::memcpy(image.GetFile() + sizeof stFile, &stInfo, sizeof stInfo);
    return image;
}
