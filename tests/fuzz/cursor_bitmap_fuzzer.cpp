// A received cursor bitmap, through to its drawing. The input is the frame's width and height and the
// cursor's x and y, one byte each, and then the message.

#include <cstdlib>
#include <vector>

#include "interaction/cursor/cursor_player.h"
#include "t120/communication/h/cursor_pdus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kPrefix = 4;
    CSsSharerCursorBitmapPDUSignal pdu;
    if (size < kPrefix || pdu.Deserialize(data + kPrefix, size - kPrefix) != VC_OK) return 0;

    const SsCursorShape& shape = pdu.GetShape();
    CSsCursorPlayer player;
    player.InputBitmap(shape.ucWidth, shape.ucHeight, shape.ucHotSpotX, shape.ucHotSpotY, shape.aMask.data(),
                       shape.aMask.size(), shape.ucMaskStride,
                       shape.bHasColor ? shape.aColor.data() : nullptr, shape.aColor.size(),
                       shape.ucColorStride);

    const std::uint32_t line_bytes = data[0] * 4;
    const std::vector<std::uint8_t> before(line_bytes * data[1], 0x5A);
    std::vector<std::uint8_t> frame = before;
    player.GetBitmap()->DrawCursor(frame.data(), data[0], data[1], line_bytes, data[2], data[3]);
    player.GetBitmap()->RestoreBackground(frame.data(), frame.size());
    if (frame != before) std::abort();
    return 0;
}
