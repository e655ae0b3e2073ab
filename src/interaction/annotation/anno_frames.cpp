#include "interaction/annotation/anno_frames.h"

#include <cstring>

#include "platform/util/scope_exit.h"
#include "platform/win32/gdi_handle.h"
#include "platform/win32/last_error.h"
#include "util/log.h"

namespace {

constexpr std::uint8_t kWhite = 0xFF;

// A 32-bit picture of a size that can be shared, whose rows lie within its buffer if it has one.
bool IsUsable(const SsBmpData& stPicture) {
    if (stPicture.uiBitCount != SS_BIT_COUNT || stPicture.uiBmpWidth == 0 || stPicture.uiBmpHeight == 0 ||
        stPicture.uiBmpWidth > SS_ANNO_MAX_COORDINATE || stPicture.uiBmpHeight > SS_ANNO_MAX_COORDINATE) {
        return false;
    }
    const std::int64_t llRow = std::int64_t{stPicture.uiBmpWidth} * SS_BYTES_PER_PIXEL;
    const std::int64_t llStride = stPicture.iLineOffset;
    return !stPicture.pBuffer ||
           (llStride >= llRow && llStride * (stPicture.uiBmpHeight - 1) + llRow <= stPicture.size);
}

// The record of a picture of that size with packed rows, without pixels.
SsBmpData Packed(const SsBmpData& stPicture) {
    const std::uint32_t dwRow = stPicture.uiBmpWidth * SS_BYTES_PER_PIXEL;
    return {.size = dwRow * stPicture.uiBmpHeight,
            .iLineOffset = static_cast<std::int32_t>(dwRow),
            .uiBitCount = SS_BIT_COUNT,
            .uiBmpWidth = stPicture.uiBmpWidth,
            .uiBmpHeight = stPicture.uiBmpHeight};
}

void CopyPixels(const SsBmpData& stSource, SsBmpData& stPacked) {
    if (!stSource.pBuffer) {
        SS_INFO("=== SsFrameBuffer::InitFrameBuffer()  Set memery 255.");
        std::memset(stPacked.pBuffer, kWhite, stPacked.size);
        return;
    }
    SS_INFO("=== SsFrameBuffer::InitFrameBuffer()  Copy memery from Input. [0]:"
            << stSource.pBuffer[0] << ", [1]:" << stSource.pBuffer[1] << ", [2]:" << stSource.pBuffer[2]
            << ", [3]:" << stSource.pBuffer[3]);
    for (std::size_t y = 0; y < stPacked.uiBmpHeight; ++y) {
        std::memcpy(stPacked.pBuffer + y * stPacked.iLineOffset, stSource.pBuffer + y * stSource.iLineOffset,
                    stPacked.iLineOffset);
    }
}

}  // namespace

void CSsAnnoFrames::Free() {
    m_stBmpInfo = {};
    m_stBackground = m_stFrame = {};
    m_pBackgroundPixels.reset();
    m_pFramePixels.reset();
}

SsErrorCode CSsAnnoFrames::InitFrameBuffer(const SsBmpData& stPicture) {
    const std::lock_guard lock(m_csFrame);
    Free();
    if (!IsUsable(stPicture)) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "<== SsFrameBuffer::InitFrameBuffer()  Unusable picture! W:"
                                                << stPicture.uiBmpWidth << ", H:" << stPicture.uiBmpHeight);
    }

    const SsBmpData stPacked = Packed(stPicture);
    m_pBackgroundPixels.reset(CSsUtil::AllocMemery(stPacked.size));
    m_pFramePixels.reset(CSsUtil::AllocMemery(stPacked.size));
    if (!m_pBackgroundPixels || !m_pFramePixels) {
        Free();
        return SS_FAIL(SS_ERR_NOMEMORY,
                       "<== SsFrameBuffer::InitFrameBuffer()  Alloc memery failed! size:" << stPacked.size);
    }

    m_stBackground = m_stFrame = stPacked;
    m_stBackground.pBuffer = m_pBackgroundPixels.get();
    m_stFrame.pBuffer = m_pFramePixels.get();
    CopyPixels(stPicture, m_stBackground);
    CopyPixels(stPicture, m_stFrame);
    m_stBmpInfo.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                             .biWidth = static_cast<LONG>(stPacked.uiBmpWidth),
                             .biHeight = -static_cast<LONG>(stPacked.uiBmpHeight),
                             .biPlanes = 1,
                             .biBitCount = SS_BIT_COUNT,
                             .biSizeImage = stPacked.size};
    return VC_OK;
}

SsErrorCode CSsAnnoFrames::BackgroundTrans(const SsBmpData& stPicture) {
    if (!IsUsable(stPicture)) return SS_ERR_INVALIDPARAM;
    if (stPicture.uiBmpWidth != m_stBackground.uiBmpWidth ||
        stPicture.uiBmpHeight != m_stBackground.uiBmpHeight) {
        return InitFrameBuffer(stPicture);
    }
    CopyPixels(stPicture, m_stBackground);
    return VC_OK;
}

void CSsAnnoFrames::TransData2FrameBuffer(HDC hSurface) {
    if (!hSurface || !m_stFrame.pBuffer)
        return SS_ERROR("E== CSsAnnotation::TransData2FrameBuffer() pData is NULL.");

    const SIZE size = GetSize();
    const win32::UniqueMemoryDc hMemory(CreateCompatibleDC(hSurface));
    if (!hMemory) return SS_ERROR("CreateCompatibleDC failed " << GetLastError());
    const win32::UniqueBitmap hBitmap(CreateCompatibleBitmap(hSurface, size.cx, size.cy));
    if (!hBitmap) return SS_ERROR("CreateCompatibleBitmap failed " << GetLastError());
    const HGDIOBJ hPrevious = SelectObject(hMemory.get(), hBitmap.get());
    if (!hPrevious) return SS_ERROR("SelectObject failed " << GetLastError());
    {
        // A bitmap that is still selected cannot be deleted.
        const MC_Scope_Exit deselect([&] { SelectObject(hMemory.get(), hPrevious); });
        if (!BitBlt(hMemory.get(), 0, 0, size.cx, size.cy, hSurface, 0, 0, SRCCOPY)) {
            return SS_ERROR("BitBlt failed " << GetLastError());
        }
    }

    BITMAPINFO stWanted = m_stBmpInfo;
    if (!GetDIBits(hMemory.get(), hBitmap.get(), 0, 1, nullptr, &stWanted, DIB_RGB_COLORS)) {
        return SS_ERROR("GetDIBits failed err1: " << GetLastError());
    }
    const std::lock_guard lock(m_csFrame);
    if (!GetDIBits(hMemory.get(), hBitmap.get(), 0, size.cy, m_stFrame.pBuffer, &stWanted, DIB_RGB_COLORS)) {
        return SS_ERROR("GetDIBits failed err2: " << GetLastError());
    }
    SS_DETAIL("<== CSsAnnotation::TransData2FrameBuffer() [WIN] FrameBuffer size:"
              << m_stFrame.size << ", W:" << stWanted.bmiHeader.biWidth
              << ", H:" << stWanted.bmiHeader.biHeight);
}

SsLockedAnnoFrame CSsAnnoFrames::Lock() {
    std::unique_lock lock(m_csFrame);
    return {std::move(lock), m_stFrame.pBuffer ? &m_stFrame : nullptr};
}
