// The external render's life, and the way of a frame into its buffers.

#include "media/render/render_external.h"

#include <algorithm>

#include "media/render/picture_size.h"
#include "util/log.h"

namespace {

struct Builder {
    SsRenderFormat eFormat;
    const char* szName;
    CSsRenderPicture::Ptr (*pfnBuild)(SsPictureSize);
    SsErrorCode failure;
};

constexpr Builder kBuilders[] = {
    {SS_RENDER_FORMAT_DDB, "InitDDBFormat", CSsRenderPicture::InitDDBFormat, SS_ERR_CREATEGDI},
    {SS_RENDER_FORMAT_DIB, "InitDIBFormat", CSsRenderPicture::InitDIBFormat, SS_ERR_NOMEMORY},
    {SS_RENDER_FORMAT_DC, "InitDCFormat", CSsRenderPicture::InitDCFormat, SS_ERR_CREATEGDI},
    {SS_RENDER_FORMAT_RAW, "InitRawFormat", CSsRenderPicture::InitRawFormat, SS_ERR_NOMEMORY},
    {SS_RENDER_FORMAT_YUV, "InitYuvFormat", CSsRenderPicture::InitYuvFormat, SS_ERR_NOMEMORY},
};

}  // namespace

SsErrorCode CSsRenderExternal::InitRender(SsNotifyCallback pfnNotify, std::uint32_t dwDevOs) {
    SS_INFO("==> CSsRenderExternal::InitRender. Enter.");
    CSsRender::InitRender(pfnNotify, dwDevOs);
    UpdateDevOs();
    SS_INFO("<== CSsRenderExternal::InitRender. Leave.");
    return VC_OK;
}

void CSsRenderExternal::UpdateDevOs() {
    const std::lock_guard lock(m_csViewData);
    m_bForbidScale = WantsExternalRender(GetDevOs());
    SetOutputFormat(m_bForbidScale ? SS_RENDER_FORMAT_DIB : SS_RENDER_FORMAT_DDB);
    SS_INFO("=== CSsRenderExternal::UpdateDevOs. forbidScale: " << m_bForbidScale << ", outputFormat: "
                                                                << m_eOutputFormat << ", negativeHeight: 1");
}

SsErrorCode CSsRenderExternal::UninitRender() {
    SS_INFO("==> CSsRenderExternal::UninitRender. Enter.");
    const std::lock_guard lock(m_csViewData);
    UnitAllBuffer();
    SS_INFO("==> CSsRenderExternal::UninitRender. UnitAllBuffer.nRet:" << VC_OK);
    CSsRender::UninitRender();
    SS_INFO("<== CSsRenderExternal::UninitRender. Leave.");
    return VC_OK;
}

void CSsRenderExternal::UnitAllBuffer() {
    SS_INFO("==> CSsRenderExternal::UnitAllBuffer. Enter.");
    m_pPicture.reset();
    m_pSpare.reset();
    m_hBgBrush.reset();
    SS_INFO("<== CSsRenderExternal::UnitAllBuffer. leave.");
}

void CSsRenderExternal::SetOutputFormat(SsRenderFormat eFormat) {
    const std::lock_guard lock(m_csViewData);
    m_eOutputFormat = eFormat;
}

SsErrorCode CSsRenderExternal::SetBackground(COLORREF color) {
    SS_INFO("E== CSsRenderExternal::SetBackground. background: " << color);
    const std::lock_guard lock(m_csViewData);
    m_hBgBrush.reset(CreateSolidBrush(color));
    return VC_OK;
}

SsErrorCode CSsRenderExternal::RendeFrame(SsBmpData* pData, std::uint32_t dwCursorPos,
                                          CSsCursorBitmap* pCursor) {
    SS_TRY(CheckFrame(pData, "CSsRenderExternal"));
    SS_TRY(CopyFrame(*pData, dwCursorPos, pCursor));
    NotiyCtrlCallback(ToRect(SizeOf(*pData)));
    return VC_OK;
}

// One step under the lock, so that the host never meets new buffers before they hold a frame.
SsErrorCode CSsRenderExternal::CopyFrame(const SsBmpData& frame, std::uint32_t dwCursorPos,
                                         CSsCursorBitmap* pCursor) {
    const std::lock_guard lock(m_csViewData);
    SetRmtScreenInfo(SizeOf(frame));
    SetRenderSize(frame.uiBmpWidth, frame.uiBmpHeight);
    LeaveLockedPicture();
    if (!m_pPicture || m_pPicture->GetSize() != SizeOf(frame)) {
        ++m_dwRenderFailed;
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "E== CSsRenderExternal::RendeFrame. m_pUpdateData:0,m_dwUpdateDataSize:0");
    }

    std::uint8_t* const pCopy = m_pPicture->Update(frame.pBuffer);
    if (pCursor) DrawCursor(*pCursor, dwCursorPos, frame, pCopy);
    SS_INFO("[DELETE] CSsRenderExternal::RendeFrame WxH:"
            << ToText(SizeOf(frame)) << ", size:" << frame.size
            << ", m_dwUpdateDataSize:" << m_pPicture->GetUpdateDataSize()
            << ", lineoffset:" << frame.iLineOffset << ", dataType:" << m_eOutputFormat);
    CountRendered(frame);
    return VC_OK;
}

// Afterwards m_pPicture may be written to, or is null; its pixels are undefined when it had to change.
void CSsRenderExternal::LeaveLockedPicture() {
    if (!m_pPicture || !m_locks.IsLocked(m_pPicture)) return;
    std::swap(m_pPicture, m_pSpare);
    if (!m_pPicture || m_locks.IsLocked(m_pPicture)) BuildPicture(m_pSpare->GetFormat(), m_pSpare->GetSize());
}

SsErrorCode CSsRenderExternal::BuildPicture(SsRenderFormat eFormat, SsPictureSize stSize) {
    m_pPicture.reset();
    const auto builder = std::find_if(std::begin(kBuilders), std::end(kBuilders),
                                      [&](const Builder& candidate) { return candidate.eFormat == eFormat; });
    if (builder == std::end(kBuilders)) return VC_OK;

    m_pPicture = builder->pfnBuild(stSize);
    if (!m_pPicture) {
        return SS_FAIL(builder->failure,
                       "=== CSsRenderExternal::OnRmtScreenInfoUpdate. " << builder->szName << " Failed!");
    }
    return InitView();
}

SsErrorCode CSsRenderExternal::InitView() {
    const SsPictureSize stViewSize = m_stRenderSize;
    if (!m_pPicture || !HasArea(stViewSize)) return VC_OK;
    return m_pPicture->InitView(stViewSize, m_fScaleFactor, m_hBgBrush.get());
}

SsErrorCode CSsRenderExternal::OnRmtScreenInfoUpdate() {
    const std::lock_guard lock(m_csViewData);
    const SsPictureSize stSize = GetRmtScreenInfo();
    SS_INFO("=== CSsRenderExternal::OnRmtScreenInfoUpdate. WxH: " << ToText(stSize));
    if (!HasArea(stSize)) {
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "E== CSsRenderExternal::OnRmtScreenInfoUpdate. Remote Screen size is zero!");
    }
    if (m_bForbidScale) m_stRenderSize = stSize;
    UpdateScaleFactor();
    m_pSpare.reset();
    return BuildPicture(m_eOutputFormat, stSize);
}

SsErrorCode CSsRenderExternal::SetRenderSize(std::uint32_t dwWidth, std::uint32_t dwHeight) {
    const std::lock_guard lock(m_csViewData);
    const SsPictureSize stSize{dwWidth, dwHeight};
    if (!HasArea(stSize) || stSize == GetRenderSize()) return VC_OK;
    m_stRenderSize = stSize;
    return OnRenderSizeUpdate();
}

// A view that a reader may still hold, with or without a lock, stays as it is: a copy takes its place.
SsErrorCode CSsRenderExternal::OnRenderSizeUpdate() {
    UpdateScaleFactor();
    m_pSpare.reset();
    if (!m_pPicture || (m_pPicture != m_pLent && !m_locks.IsLocked(m_pPicture))) return InitView();

    const CSsRenderPicture::Ptr pHeld = m_pPicture;
    const SsErrorCode result = BuildPicture(pHeld->GetFormat(), pHeld->GetSize());
    if (m_pPicture) m_pPicture->Update(pHeld->GetUpdateData());
    return result;
}
