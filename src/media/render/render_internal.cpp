// The internal render's window, and the way of a frame to it.

#include "media/render/render_internal.h"

#include "component/services/setting.h"
#include "media/render/bmp_file.h"
#include "media/render/cursor_bitmap.h"
#include "media/render/picture_size.h"
#include "util/log.h"

CSsRenderInternal::~CSsRenderInternal() {
    UninitRender();
}

SsErrorCode CSsRenderInternal::UninitRender() {
    const std::lock_guard lock(m_csInstance);
    DetachWnd();
    DestroyRenderInstance();
    m_stPaintProp = {};
    m_hQorCap = nullptr;
    return CSsRender::UninitRender();
}

SsErrorCode CSsRenderInternal::SetQorCapHandle(void* hQorCap) {
    if (!hQorCap)
        return SS_FAIL(SS_ERR_INVALIDPARAM, "=== CSsRenderInternal::SetQorCapHandle. hQorCap is NULL.");
    const std::lock_guard lock(m_csInstance);
    m_hQorCap = hQorCap;
    return VC_OK;
}

SsErrorCode CSsRenderInternal::AttachWnd(HWND hWnd) {
    if (!hWnd) return SS_FAIL(SS_ERR_INVALIDPARAM, "=== CSsRenderInternal::AttachWnd. hWnd is NULL.");
    const std::lock_guard lock(m_csInstance);
    // After a detach even the same id gets a new instance: it may name another window by now.
    if (m_hQorRender && hWnd != m_hWnd) {
        SS_INFO("=== CSsRenderInternal::AttachWnd. m_hWnd:" << m_hWnd << ", hWnd:" << hWnd);
        DestroyRenderInstance();
    }
    m_hWnd = hWnd;
    return CreateRenderInstance();
}

SsErrorCode CSsRenderInternal::DetachWnd() {
    const std::lock_guard lock(m_csInstance);
    m_hWnd = 0;
    return VC_OK;
}

void CSsRenderInternal::SetPaintProp(const SsPaintProp* pProp) {
    if (!pProp) return SS_ERROR("E== CSsRenderInternal::SetPaintProp. invalid param.");
    const std::lock_guard lock(m_csInstance);
    if (*pProp == m_stPaintProp) return;
    m_stPaintProp = *pProp;
    SS_INFO("=== CSsRenderInternal::SetPaintProp. dwType:" << pProp->dwType << ", X:" << pProp->X
                                                           << ", Y:" << pProp->Y);
    if (m_hQorRender) SetPaintPropToRenderInstance(m_stPaintProp);
}

SsErrorCode CSsRenderInternal::QueryPaintInfo(SsPaintInfo* pInfo) {
    const std::lock_guard lock(m_csInstance);
    return GetPaintInfo(pInfo);
}

SsErrorCode CSsRenderInternal::RendeFrame(SsBmpData* pData, std::uint32_t dwCursorPos,
                                          CSsCursorBitmap* pCursor) {
    SS_TRY(CheckFrame(pData, "CSsRenderInternal"));
    const std::lock_guard lock(m_csInstance);
    if (!ReadyToDraw()) {
        ++m_dwRenderFailed;
        return VC_OK;
    }
    const SsPaintProp stProp = CSsSetting::GetInstance()->GetPaintProp();
    SetPaintProp(&stProp);

    // Drawing into the frame and mending it afterwards saves a copy of the whole picture.
    if (pCursor) DrawCursor(*pCursor, dwCursorPos, *pData, pData->pBuffer);
    const SsErrorCode result = InputToRenderInstance(*pData);
    if (pCursor) pCursor->RestoreBackground(pData->pBuffer, pData->size);

    CountRendered(*pData);
    UpdatePaintInfo();
    return result;
}

bool CSsRenderInternal::ReadyToDraw() {
    if (!m_hWnd) return SS_FAIL(false, "=== CSsRenderInternal::RendeFrame. window handle is invalid.");
    if (m_hQorRender || CreateRenderInstance() == VC_OK) return true;
    SS_INFO("=== CSsRenderInternal::RendeFrame. Frame is skipped. Window is not attached with QOR render.");
    return false;
}

void CSsRenderInternal::UpdatePaintInfo() {
    SsPaintInfo stInfo;
    GetPaintInfo(&stInfo);  // a failure publishes the zeros
    m_fScaleFactor = stInfo.fScale;
    CSsSetting::GetInstance()->SetPaintInfo(&stInfo);
}

SsErrorCode CSsRenderInternal::OnSaveAsPic(const char* szPath, const SsBmpData* pData) {
    if (!szPath || !pData) return SS_ERR_INVALIDPARAM;
    const SsRect rect = ToRect(SizeOf(*pData));
    BITMAPINFOHEADER stInfo = MakeBmpInfoHeader(rect.right, -rect.bottom, LOWORD(pData->uiBitCount));
    const std::uint64_t bytes = BmpPixelBytes(stInfo);
    if (!pData->pBuffer || bytes == 0 || bytes > pData->size) {
        return SS_FAIL(SS_ERR_FILE, "E== CSsRenderInternal::OnSaveAsPic. the frame holds no picture");
    }
    stInfo.biSizeImage = static_cast<DWORD>(bytes);
    return WriteBmpFile(szPath, stInfo, pData->pBuffer);
}
