#pragma once

#include <cstdint>

#include "platform/win32/gdi.h"
#include "screenshare/error_codes.h"

// The header of an uncompressed bitmap; a negative height says that the first row is the top row.
BITMAPINFOHEADER MakeBmpInfoHeader(LONG lWidth, LONG lHeight, WORD wBitCount);

// The bytes of all rows, each padded to 32 bits.
std::uint64_t BmpPixelBytes(const BITMAPINFOHEADER& stInfo);

BITMAPFILEHEADER MakeBmpFileHeader(const BITMAPINFOHEADER& stInfo);

// Writes the file header, `stInfo` as it is, and BmpPixelBytes of `pPixels`. SS_ERR_FILE unless all of it
// reached the file.
SsErrorCode WriteBmpFile(const char* szPath, const BITMAPINFOHEADER& stInfo, const void* pPixels);
