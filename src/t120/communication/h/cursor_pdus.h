#pragma once

#include <cstdint>
#include <vector>

#include "t120/communication/h/cursor_pos.h"
#include "t120/communication/h/entry_list_pdu.h"

// The sharer's cursor, on its way to the viewers.

extern template class CSsEntryListPDUSignal<SsCursorPos, SS_MAX_CURSOR_POSITIONS>;

//     entry:       u16 x, u16 y, u8 cursor type, u8 sequence, u16 time
//     older form:  u16 x, u16 y, u8 cursor type; the time is that of its arrival
class CSsSharerCursorMovePDUSignal final
    : public CSsEntryListPDUSignal<SsCursorPos, SS_MAX_CURSOR_POSITIONS> {
public:
    CSsSharerCursorMovePDUSignal() : CSsEntryListPDUSignal(SS_PDU_CURSOR_MOVE) {
        bReliable = false;
        ePriority = SS_PRIORITY_REALTIME;
    }
};

// The shape of a cursor that is not a standard one. In a received shape, nothing says that the bits
// cover the size.
struct SsCursorShape {
    std::uint8_t ucWidth = 0;
    std::uint8_t ucHeight = 0;  // without colour, half the mask's height
    std::uint8_t ucHotSpotX = 0;
    std::uint8_t ucHotSpotY = 0;
    bool bHasColor = false;
    std::uint8_t ucMaskStride = 0;  // bytes from one row to the next
    std::uint8_t ucColorStride = 0;
    std::vector<std::uint8_t> aMask;
    std::vector<std::uint8_t> aColor;

    bool operator==(const SsCursorShape&) const = default;
};

//     u8 width, u8 height, u8 hot spot x, u8 hot spot y, u8 has colour,
//     u16 mask length, u8 mask stride, the mask,
//     and only with colour: u16 colour length, u8 colour stride, the colour bits
class CSsSharerCursorBitmapPDUSignal final : public CSsSessionSignal {
public:
    CSsSharerCursorBitmapPDUSignal() : CSsSessionSignal(SS_PDU_CURSOR_BITMAP, SizeField::kFourBytes) {
        ePriority = SS_PRIORITY_BULK;
    }

    // Copies the bits. `pColor` is null for a cursor without colour.
    SsErrorCode SetBitmap(std::uint8_t ucWidth, std::uint8_t ucHeight, std::uint8_t ucHotSpotX,
                          std::uint8_t ucHotSpotY, const std::uint8_t* pMask, std::uint16_t wMaskLen,
                          std::uint8_t ucMaskStride, const std::uint8_t* pColor, std::uint16_t wColorLen,
                          std::uint8_t ucColorStride);
    // Empty after a message that was refused.
    const SsCursorShape& GetShape() const { return m_stShape; }

private:
    void WriteBody(CSsStream& stream) const override;
    SsErrorCode ReadBody(CSsStream& stream) override;

    SsCursorShape m_stShape;
};
