#include "interaction/cursor/cursor_shape.h"

#include <utility>
#include <vector>

#include "platform/win32/gdi_handle.h"
#include "util/log.h"

namespace {

constexpr std::pair<WORD, SsCursorType> kSystemCursors[] = {
    {IDC_ARROW, SS_CURSOR_ARROW},
    {IDC_IBEAM, SS_CURSOR_IBEAM},
    {IDC_CROSS, SS_CURSOR_CROSS},
    {IDC_WAIT, SS_CURSOR_WAIT},
    {IDC_SIZEALL, SS_CURSOR_SIZE_ALL},
    {IDC_HAND, SS_CURSOR_HAND},
    {IDC_APPSTARTING, SS_CURSOR_APP_STARTING},
    {IDC_SIZENWSE, SS_CURSOR_SIZE_NWSE},
    {IDC_SIZENESW, SS_CURSOR_SIZE_NESW},
    {IDC_SIZEWE, SS_CURSOR_SIZE_WE},
    {IDC_SIZENS, SS_CURSOR_SIZE_NS},
    {IDC_HELP, SS_CURSOR_HELP},
    {IDC_NO, SS_CURSOR_NO},
    {IDC_UPARROW, SS_CURSOR_UP_ARROW},
};

constexpr LONG kMaxMaskBytes = 256;
constexpr LONG kMaxColorBytes = 4096;

// One bitmap of a cursor.
struct Plane {
    BITMAP stInfo;
    std::vector<std::uint8_t> aBits;

    SsErrorCode Read(HBITMAP hBitmap, const char* szName, LONG iMaxBytes) {
        if (!GetObjectA(hBitmap, sizeof(stInfo), &stInfo)) {
            return SS_FAIL(SS_ERR_FAILED, "=== CSsCursorWin::SendBitmap... GetObject failed!!");
        }
        const std::int64_t iBytes = std::int64_t{stInfo.bmWidthBytes} * stInfo.bmHeight;
        if (iBytes > iMaxBytes || !FitsInAByte()) {
            return SS_FAIL(SS_ERR_FAILED,
                           "=== CSsCursorWin::SendBitmap... Invalid " << szName << " bitmap size:" << iBytes);
        }
        aBits.resize(iBytes);
        if (GetBitmapBits(hBitmap, static_cast<LONG>(iBytes), aBits.data()) != iBytes) {
            return SS_FAIL(SS_ERR_FAILED, "=== CSsCursorWin::SendBitmap...1  GetBitmapBits failed!!");
        }
        return VC_OK;
    }

    // A message has one byte for each of these.
    bool FitsInAByte() const {
        return std::in_range<std::uint8_t>(stInfo.bmWidth) && std::in_range<std::uint8_t>(stInfo.bmHeight) &&
               std::in_range<std::uint8_t>(stInfo.bmWidthBytes);
    }
};

}  // namespace

SsCursorType SsCursorTypeOf(const CURSORINFO& stCursor) {
    if (!stCursor.hCursor || !(stCursor.flags & CURSOR_SHOWING)) return SS_CURSOR_HIDDEN;
    for (const auto& [wID, eType] : kSystemCursors) {
        if (LoadCursorA(nullptr, wID) == stCursor.hCursor) return eType;
    }
    return SS_CURSOR_CUSTOM;
}

SsErrorCode SsTakeCursorBitmap(const ICONINFO& stIcon, CSsSharerCursorBitmapPDUSignal& pdu) {
    const win32::UniqueBitmap hColor(stIcon.hbmColor);
    const win32::UniqueBitmap hMask(stIcon.hbmMask);

    Plane color;
    Plane mask;
    if (hColor) SS_TRY(color.Read(hColor.get(), "color", kMaxColorBytes));
    SS_TRY(mask.Read(hMask.get(), "mask", kMaxMaskBytes));

    // Without colour, the mask holds the AND rows above as many XOR rows.
    const LONG iWidth = hColor ? color.stInfo.bmWidth : mask.stInfo.bmWidth;
    const LONG iHeight = hColor ? color.stInfo.bmHeight : mask.stInfo.bmHeight / 2;
    return pdu.SetBitmap(iWidth, iHeight, stIcon.xHotspot, stIcon.yHotspot, mask.aBits.data(),
                         mask.aBits.size(), mask.stInfo.bmWidthBytes, hColor ? color.aBits.data() : nullptr,
                         color.aBits.size(), color.stInfo.bmWidthBytes);
}
