#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "media/render/cursor_bitmap.h"
#include "screenshare/error_codes.h"

// The sharer's cursor as a viewer knows it from the cursor messages. Every operation may be called from
// any thread.
class CSsCursorPlayer {
public:
    // Called with the owner and 0, under the player's lock.
    using RedrawCallback = std::uint32_t (*)(void* pOwner, std::uint32_t dwParam);

    // The first position after Start is the owner's own starting value, and has no say in the order.
    SsErrorCode Start(void* pOwner, RedrawCallback pfnRedraw);
    // No callback runs once it has returned.
    SsErrorCode Stop();

    // Takes the position unless it is repeated or late, and asks for a redraw at most every 11 ms.
    // `dwShape` is an SsCursorType; `bFlagSeq` says whether the message carried sequence numbers.
    SsErrorCode InputPosition(std::uint32_t dwShape, std::uint16_t x, std::uint16_t y, std::uint8_t ucSeq,
                              std::uint16_t wTime, bool bRedundant, bool bFlagSeq);
    // Makes the bitmap the present shape. One that is too large or incomplete is logged and ignored.
    // `pColor` is null for a monochrome cursor.
    SsErrorCode InputBitmap(std::uint32_t dwWidth, std::uint32_t dwHeight, std::uint8_t ucHotX,
                            std::uint8_t ucHotY, const std::uint8_t* pMask, std::uint32_t dwMaskLength,
                            std::uint32_t dwMaskStride, const std::uint8_t* pColor,
                            std::uint32_t dwColorLength, std::uint32_t dwColorStride);

    // The two cursor arguments of CSsRender::RendeFrame.
    std::uint32_t GetPosition() const { return m_dwPosition; }
    CSsCursorBitmap* GetBitmap() { return &m_bitmap; }

private:
    struct Order {
        std::uint8_t ucSeq;
        std::uint16_t wTime;
    };

    bool IsDisorder(Order order) const;
    void RequestRedraw();

    std::atomic<std::uint32_t> m_dwPosition = 0;
    CSsCursorBitmap m_bitmap;

    std::mutex m_mutex;  // guards the rest
    void* m_pOwner = nullptr;
    RedrawCallback m_pfnRedraw = nullptr;
    bool m_bFirst = true;
    std::optional<Order> m_last;  // of the last position taken from the sharer
};
