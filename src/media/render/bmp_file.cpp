/*
 * Builds the two headers of an uncompressed bitmap and writes them to disk with the pixels.
 * BmpPixelBytes supplies both the size stated in the file header and the number of bytes written,
 * so the two agree.
 */
#include "media/render/bmp_file.h"

#include <bit>
#include <cstdlib>
#include <fstream>

#include "screenshare/render_data.h"
#include "util/log.h"

static_assert(std::endian::native == std::endian::little, "the headers are written as they lie in memory");
static_assert(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) == SS_DIB_PIXEL_OFFSET);

BITMAPINFOHEADER MakeBmpInfoHeader(LONG lWidth, LONG lHeight, WORD wBitCount) {
    // The fields left out become zero; a zero biCompression means uncompressed.
    return {.biSize = sizeof(BITMAPINFOHEADER),
            .biWidth = lWidth,
            .biHeight = lHeight,
            .biPlanes = 1,
            .biBitCount = wBitCount};
}

std::uint64_t BmpPixelBytes(const BITMAPINFOHEADER& stInfo) {
    // Five pixels of 24 bits are 120 bits, padded to 16 bytes; a height of -2 counts as 2 rows, 32
    // bytes in all.
    const std::uint64_t rowBits = std::uint64_t{stInfo.biBitCount} * static_cast<DWORD>(stInfo.biWidth);
    return (rowBits + 31) / 32 * 4 * static_cast<std::uint64_t>(std::abs(std::int64_t{stInfo.biHeight}));
}

BITMAPFILEHEADER MakeBmpFileHeader(const BITMAPINFOHEADER& stInfo) {
    return {.bfType = 'B' | 'M' << 8,
            .bfSize = static_cast<DWORD>(SS_DIB_PIXEL_OFFSET + BmpPixelBytes(stInfo)),
            .bfOffBits = SS_DIB_PIXEL_OFFSET};
}

SsErrorCode WriteBmpFile(const char* szPath, const BITMAPINFOHEADER& stInfo, const void* pPixels) {
    const BITMAPFILEHEADER stFile = MakeBmpFileHeader(stInfo);
    std::ofstream file(szPath, std::ios::binary);
    file.write(reinterpret_cast<const char*>(&stFile), sizeof stFile);
    file.write(reinterpret_cast<const char*>(&stInfo), sizeof stInfo);
    file.write(static_cast<const char*>(pPixels), static_cast<std::streamsize>(BmpPixelBytes(stInfo)));
    // Closing flushes the stream, so it must precede the test. An earlier failure, even in
    // opening, sticks until then.
    file.close();
    return file ? VC_OK : SS_FAIL(SS_ERR_FILE, "E== WriteBmpFile. cannot write " << szPath);
}
