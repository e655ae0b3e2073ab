#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "media/render/cursor_image.h"
#include "t120/communication/h/cursor_pos.h"

// The shape of the sharer's cursor, which a render draws into a frame and can take out again.
// Every operation may be called from any thread.
class CSsCursorBitmap {
public:
    CSsCursorBitmap();

    // An SsCursorType; the arrow at first.
    void SetShape(std::uint32_t dwShape);
    // Also makes the custom shape the present one.
    void SetCustomImage(SsCursorImage image);

    // Draws the hot spot at (x, y) of a 32-bit picture, and remembers what the cursor covers. Does nothing
    // when the cursor is hidden or the point is outside.
    void DrawCursor(std::uint8_t* pPixels, std::uint32_t dwWidth, std::uint32_t dwHeight,
                    std::uint32_t dwLineBytes, std::uint32_t x, std::uint32_t y);
    // Puts back what the last draw covered, as far as it lies within `dwSize` bytes.
    void RestoreBackground(std::uint8_t* pPixels, std::uint32_t dwSize);

private:
    struct SavedPixel {
        std::size_t offset;
        std::uint32_t dwValue;
    };

    void LoadSysCursors();
    void LoadSysCursor(std::uint32_t dwShape, const char* szPath);
    const SsCursorImage* FindLargeCursor(std::uint32_t dwWidth, std::uint32_t dwHeight) const;

    std::map<std::uint32_t, SsCursorImage> m_largeCursors;  // by shape; fixed after construction

    std::mutex m_mutex;  // guards the rest
    std::uint32_t m_dwShape = SS_CURSOR_ARROW;
    SsCursorImage m_customImage;
    std::vector<SavedPixel> m_savedPixels;  // by rising offset
};
