/*
 * Turns a cursor file into an SsCursorImage: Windows loads the cursor, ReadBits copies its mask
 * and colour bitmaps into byte vectors, and FromBits decodes them.
 */
#include "media/render/cursor_image.h"
#include "platform/util/scope_exit.h"
#include "platform/win32/cursor.h"
#include "platform/win32/gdi_handle.h"

namespace {

// Empty when the bitmap cannot be read.
std::vector<std::uint8_t> ReadBits(HBITMAP hBitmap, BITMAP& stBitmap) {
    if (!GetObjectA(hBitmap, sizeof stBitmap, &stBitmap)) return {};
    const LONG lSize = stBitmap.bmHeight * stBitmap.bmWidthBytes;
    std::vector<std::uint8_t> bits(lSize);
    // Keeps just the bytes that were really copied; a failed call returns 0 and so gives an empty
    // result.
    bits.resize(GetBitmapBits(hBitmap, lSize, bits.data()));
    return bits;
}

}  // namespace

std::optional<SsCursorImage> SsCursorImage::FromFile(const char* szPath) {
    const HCURSOR hCursor = LoadCursorFromFileA(szPath);
    if (!hCursor) return std::nullopt;
    const MC_Scope_Exit destroyCursor([&] { DestroyCursor(hCursor); });

    ICONINFO stIcon;
    if (!GetIconInfo(hCursor, &stIcon)) return std::nullopt;
    // GetIconInfo creates both bitmaps for the caller, who must delete them separately from the
    // cursor.
    const win32::UniqueBitmap hMask(stIcon.hbmMask);
    const win32::UniqueBitmap hColor(stIcon.hbmColor);

    BITMAP stMask;
    BITMAP stColor;
    const std::vector<std::uint8_t> mask = ReadBits(hMask.get(), stMask);
    const std::vector<std::uint8_t> color = ReadBits(hColor.get(), stColor);
    // A monochrome cursor has no colour bitmap and ends here, before the unset stColor could be
    // read.
    if (color.empty()) return std::nullopt;

    auto image = FromBits({.dwWidth = static_cast<std::uint8_t>(stColor.bmWidth),
                           .dwHeight = static_cast<std::uint8_t>(stColor.bmHeight),
                           .ucHotX = static_cast<std::uint8_t>(stIcon.xHotspot),
                           .ucHotY = static_cast<std::uint8_t>(stIcon.yHotspot),
                           .mask = mask,
                           .dwMaskStride = static_cast<std::uint32_t>(stMask.bmWidthBytes),
                           .color = color,
                           .dwColorStride = static_cast<std::uint32_t>(stColor.bmWidthBytes)});
    // Stamped pixels with any alpha replace the frame's pixel instead of mixing with it, so an
    // alpha of 0x80 draws as solid.
    if (image && image->eMode == Mode::Blended) image->eMode = Mode::Stamped;
    return image;
}
