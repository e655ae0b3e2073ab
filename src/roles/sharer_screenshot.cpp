#include <vector>

#include "media/render/bmp_file.h"
#include "platform/win32/gdi_handle.h"
#include "platform/win32/last_error.h"
#include "roles/sharer.h"
#include "util/display_metrics.h"
#include "util/log.h"

// The primary screen as it is now, whatever is being shared.
SsErrorCode CSsRoleSharer::OnSaveAsPic(const char* szFileName) {
    SS_INFO(" ==> CSsRoleSharer::OnSaveAsPic  begin");
    if (!szFileName) return SS_FAIL(SS_ERR_INVALIDPARAM, "CSsRoleSharer::OnSaveAsPic  NULL == filename");

    const win32::UniqueWindowDc hScreenDC = win32::AcquireDc(0);
    if (!hScreenDC) return SS_FAIL(SS_ERR_FILE, "CSsRoleSharer::OnSaveAsPic hDC == NULL ");
    const int iWidth = GetWindowDeviceCaps(hScreenDC.get(), HORZRES);
    const int iHeight = GetWindowDeviceCaps(hScreenDC.get(), VERTRES);
    SS_INFO("=== CSsRoleSharer::OnSaveAsPic. width:" << iWidth << ", height = " << iHeight);

    // The bitmap comes first, so that it is deleted after the context that has it selected.
    const win32::UniqueBitmap hBitmap(CreateCompatibleBitmap(hScreenDC.get(), iWidth, iHeight));
    if (!hBitmap) return SS_FAIL(SS_ERR_FILE, "CreateCompatibleBitmap failed err: " << GetLastError());
    const win32::UniqueMemoryDc hMemoryDC(CreateCompatibleDC(hScreenDC.get()));
    if (!hMemoryDC) return SS_FAIL(SS_ERR_FILE, "CreateCompatibleDC failed err: " << GetLastError());
    SelectObject(hMemoryDC.get(), hBitmap.get());

    BITMAPINFO info{.bmiHeader = MakeBmpInfoHeader(iWidth, iHeight, SS_BIT_COUNT)};
    std::vector<std::uint8_t> aPixels(BmpPixelBytes(info.bmiHeader));
    if (!BitBlt(hMemoryDC.get(), 0, 0, iWidth, iHeight, hScreenDC.get(), 0, 0, SRCCOPY | CAPTUREBLT) ||
        GetDIBits(hMemoryDC.get(), hBitmap.get(), 0, iHeight, aPixels.data(), &info, DIB_RGB_COLORS) !=
            iHeight) {
        return SS_FAIL(SS_ERR_FILE, "CSsRoleSharer::OnSaveAsPic read screen failed err: " << GetLastError());
    }
    if (WriteBmpFile(szFileName, info.bmiHeader, aPixels.data()) != VC_OK) {
        return SS_FAIL(SS_ERR_FILE, "CSsRoleSharer::OnSaveAsPic fp == NULL ");
    }
    SS_INFO("<== CSsRoleSharer::OnSaveAsPic  end");
    return VC_OK;
}
