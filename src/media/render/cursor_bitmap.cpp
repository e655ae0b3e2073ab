/*
 * Draws the sharer's cursor into a 32-bit frame and later takes it out again. DrawCursor chooses
 * an image by shape and frame size, clips it with Place, and saves each pixel before painting over
 * it; RestoreBackground writes the saved pixels back. The shape, the custom image and the saved
 * pixels share one mutex, so the two calls may come from different threads.
 */
#include "media/render/cursor_bitmap.h"

#include <algorithm>
#include <cstring>

#include "t120/communication/h/bmp_data.h"
#include "util/log.h"

namespace {

// On a frame with a longer side than this, the templates would be hard to see.
constexpr std::uint32_t kLargeFrameSide = 2000;

// Where an image lands along one axis of the frame.
struct Run {
    std::uint32_t dwFrameStart;
    std::uint32_t dwImageStart;
    std::uint32_t dwLength;
};

// An image that would stick out at the near edge is cut there, or else moved inside.
Run Place(std::uint32_t dwPoint, std::uint32_t dwHotSpot, std::uint32_t dwImageSide,
          std::uint32_t dwFrameSide, bool bCut) {
    // The point must lie inside the frame, or the last subtraction would wrap. With point 3, hot
    // spot 10 and image side 32, a cut image starts at its pixel 7 and shows 25 pixels from frame
    // position 0; an uncut one shows all 32 from there. The inner minimum gives length 0 when the
    // hot spot lies beyond the image.
    const std::uint32_t dwInside = std::min(dwPoint, dwHotSpot);
    const std::uint32_t dwFrameStart = dwPoint - dwInside;
    const std::uint32_t dwImageStart = bCut ? std::min(dwHotSpot - dwInside, dwImageSide) : 0;
    return {dwFrameStart, dwImageStart, std::min(dwImageSide - dwImageStart, dwFrameSide - dwFrameStart)};
}

}  // namespace

CSsCursorBitmap::CSsCursorBitmap() {
    LoadSysCursors();
}

void CSsCursorBitmap::LoadSysCursors() {
    LoadSysCursor(SS_CURSOR_ARROW, "C:\\Windows\\Cursors\\aero_arrow_xl.cur");
    LoadSysCursor(SS_CURSOR_HAND, "C:\\Windows\\Cursors\\aero_link_xl.cur");
}

void CSsCursorBitmap::LoadSysCursor(std::uint32_t dwShape, const char* szPath) {
    SS_INFO("CSsCursorBitmap::LoadSysCursor. Load Cursor from: " << szPath);
    // A file that cannot be loaded leaves no entry, and DrawCursor then uses the template on large
    // frames too.
    if (auto image = SsCursorImage::FromFile(szPath)) m_largeCursors.emplace(dwShape, std::move(*image));
}

void CSsCursorBitmap::SetShape(std::uint32_t dwShape) {
    const std::lock_guard lock(m_mutex);
    m_dwShape = dwShape;
}

void CSsCursorBitmap::SetCustomImage(SsCursorImage image) {
    const std::lock_guard lock(m_mutex);
    // Image and shape change under one lock, so a draw cannot pair the custom shape with the
    // previous image.
    m_customImage = std::move(image);
    m_dwShape = SS_CURSOR_CUSTOM;
}

const SsCursorImage* CSsCursorBitmap::FindLargeCursor(std::uint32_t dwWidth, std::uint32_t dwHeight) const {
    const auto found = m_largeCursors.find(m_dwShape);
    // A longer side of 2000 still counts as usual; 2001 is large. The caller holds m_mutex, as
    // m_dwShape is read here.
    const bool bLargeFrame = std::max(dwWidth, dwHeight) > kLargeFrameSide;
    return bLargeFrame && found != m_largeCursors.end() ? &found->second : nullptr;
}

void CSsCursorBitmap::DrawCursor(std::uint8_t* pPixels, std::uint32_t dwWidth, std::uint32_t dwHeight,
                                 std::uint32_t dwLineBytes, std::uint32_t x, std::uint32_t y) {
    const std::lock_guard lock(m_mutex);
    if (m_dwShape == SS_CURSOR_HIDDEN || x >= dwWidth || y >= dwHeight) return;

    const SsCursorImage* const pLarge = FindLargeCursor(dwWidth, dwHeight);
    const SsCursorImage& usual =
        m_dwShape == SS_CURSOR_CUSTOM ? m_customImage : SsCursorImage::Template(m_dwShape);
    const SsCursorImage& image = pLarge ? *pLarge : usual;
    const Run columns = Place(x, image.dwHotX, image.dwWidth, dwWidth, !pLarge);
    const Run rows = Place(y, image.dwHotY, image.dwHeight, dwHeight, !pLarge);

    // Only the last draw is remembered. Drawing twice into one picture without RestoreBackground
    // in between leaves the first cursor in it.
    m_savedPixels.clear();
    for (std::uint32_t row = 0; row < rows.dwLength; ++row) {
        for (std::uint32_t column = 0; column < columns.dwLength; ++column) {
            const std::size_t offset = std::size_t{rows.dwFrameStart + row} * dwLineBytes +
                                       std::size_t{columns.dwFrameStart + column} * SS_BYTES_PER_PIXEL;
            std::uint32_t dwPixel;
            std::memcpy(&dwPixel, pPixels + offset, sizeof dwPixel);
            m_savedPixels.push_back({offset, dwPixel});
            dwPixel = image.Over(dwPixel, columns.dwImageStart + column, rows.dwImageStart + row);
            std::memcpy(pPixels + offset, &dwPixel, sizeof dwPixel);
        }
    }
}

void CSsCursorBitmap::RestoreBackground(std::uint8_t* pPixels, std::uint32_t dwSize) {
    const std::lock_guard lock(m_mutex);
    for (const SavedPixel& saved : m_savedPixels) {
        // Offsets rise, so once a pixel ends beyond dwSize the later ones do too.
        if (saved.offset + sizeof saved.dwValue > dwSize) break;
        std::memcpy(pPixels + saved.offset, &saved.dwValue, sizeof saved.dwValue);
    }
    m_savedPixels.clear();
}
