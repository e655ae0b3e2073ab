#include "t120/communication/h/cursor_pdus.h"

#include <utility>

#include "session/messages/transfer.h"

namespace {

void WriteBits(CSsStream& stream, std::uint8_t ucStride, const std::vector<std::uint8_t>& bits) {
    stream.Put(static_cast<std::uint16_t>(bits.size()), ucStride);
    stream.PutBytes(bits);
}

bool ReadBits(CSsStream& stream, std::uint8_t& ucStride, std::vector<std::uint8_t>& bits) {
    std::uint16_t wLen = 0;
    if (stream.GetRemaining() < sizeof wLen + sizeof ucStride) return false;
    stream.Get(wLen, ucStride);
    return SsReadBytes(stream, wLen, bits);
}

}  // namespace

SsErrorCode CSsSharerCursorBitmapPDUSignal::SetBitmap(std::uint8_t ucWidth, std::uint8_t ucHeight,
                                                      std::uint8_t ucHotSpotX, std::uint8_t ucHotSpotY,
                                                      const std::uint8_t* pMask, std::uint16_t wMaskLen,
                                                      std::uint8_t ucMaskStride, const std::uint8_t* pColor,
                                                      std::uint16_t wColorLen, std::uint8_t ucColorStride) {
    m_stShape = {ucWidth, ucHeight, ucHotSpotX, ucHotSpotY, pColor != nullptr, ucMaskStride};
    if (pMask) m_stShape.aMask.assign(pMask, pMask + wMaskLen);
    if (pColor) {
        m_stShape.ucColorStride = ucColorStride;
        m_stShape.aColor.assign(pColor, pColor + wColorLen);
    }
    return VC_OK;
}

void CSsSharerCursorBitmapPDUSignal::WriteBody(CSsStream& stream) const {
    const SsCursorShape& shape = m_stShape;
    stream.Put(shape.ucWidth, shape.ucHeight, shape.ucHotSpotX, shape.ucHotSpotY,
               std::uint8_t{shape.bHasColor});
    WriteBits(stream, shape.ucMaskStride, shape.aMask);
    if (shape.bHasColor) WriteBits(stream, shape.ucColorStride, shape.aColor);
}

SsErrorCode CSsSharerCursorBitmapPDUSignal::ReadBody(CSsStream& stream) {
    m_stShape = {};
    SsCursorShape shape;
    std::uint8_t ucHasColor = 0;
    stream.Get(shape.ucWidth, shape.ucHeight, shape.ucHotSpotX, shape.ucHotSpotY, ucHasColor);
    shape.bHasColor = ucHasColor != 0;
    if (!ReadBits(stream, shape.ucMaskStride, shape.aMask)) return SS_ERR_INVALIDPARAM;
    if (shape.bHasColor && !ReadBits(stream, shape.ucColorStride, shape.aColor)) return SS_ERR_INVALIDPARAM;
    m_stShape = std::move(shape);
    return VC_OK;
}
