#pragma once

#include <cstdint>

#include "screenshare/records.h"

// The picture as SH_LockScreenData and SH_GetScreenData hand it out. Pixels are the bytes blue, green, red
// and one without meaning; rows are packed and run from the top.
//
// Everything that the record points to is the library's. While the host holds the lock it stays valid and
// unchanged, even when the share stops. Holding the lock delays nothing: newer pictures are announced as
// usual, and the next lock gives the newest. Without the lock the memory stays valid until the next
// SH_GetScreenData, but a newer picture may be written into it while it is read.

// A viewer that asked for the external render gets SS_RENDER_FORMAT_DIB, and a sharer that annotates over a
// still picture gets SS_RENDER_FORMAT_DC. BITMAP and HDC are those of platform/win32/gdi.h.
enum SsRenderFormat : std::uint32_t {
    // pHeader: SsViewHeader. pData: a BITMAP that describes the view, which holds the picture at its top
    // left.
    SS_RENDER_FORMAT_DDB = 0,
    // pHeader: SsPictureSize. pData: a whole BMP file, whose pixels begin at SS_DIB_PIXEL_OFFSET.
    SS_RENDER_FORMAT_DIB = 1,
    // pHeader: SsViewHeader. pData: an HDC to copy from with BitBlt.
    SS_RENDER_FORMAT_DC = 2,
    // pHeader: SsPictureSize. pData: the pixels.
    SS_RENDER_FORMAT_RAW = 3,
    // pHeader: SsPictureSize. pData: I420 (BT.601, limited range): the Y plane, then U and V, whose sides are
    // half the picture's, rounded up.
    SS_RENDER_FORMAT_YUV = 4,
};

inline constexpr std::uint32_t SS_DIB_PIXEL_OFFSET = 54;

struct SsPictureSize {
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;

    bool operator==(const SsPictureSize&) const = default;
};
static_assert(sizeof(SsPictureSize) == 8);

struct SsViewHeader {
    std::uint32_t dwReserved = 0;
    SsRect rcPicture;  // (0, 0, width, height)
    std::uint8_t ucReserved[28] = {};
};
static_assert(sizeof(SsViewHeader) == 48);

// Pass it in cleared. Before the first picture the call succeeds, and pData is null or describes no pixels.
struct SsRenderData {
    std::uint8_t ucDataType = SS_RENDER_FORMAT_DDB;  // an SsRenderFormat
    void* pHeader = nullptr;
    void* pData = nullptr;
};
