#pragma once

#include "media/render/picture_locks.h"
#include "media/render/render.h"
#include "media/render/render_picture.h"
#include "platform/util/critical_section.h"
#include "platform/win32/gdi_handle.h"

// Keeps the picture in buffers for the host to read, and tells it of each new one.
//
// The host's lock is no mutex. It sets the present picture aside, alive and unchanged whatever happens to
// the render short of its deletion, while frames go on into a second picture. So it may be taken again, be
// released on another thread and be held for any time.
class CSsRenderExternal final : public CSsRender {
public:
    SsErrorCode InitRender(SsNotifyCallback pfnNotify, std::uint32_t dwDevOs) override;
    SsErrorCode UninitRender() override;
    bool IsInternal() const override { return false; }

    SsErrorCode RendeFrame(SsBmpData* pData, std::uint32_t dwCursorPos, CSsCursorBitmap* pCursor) override;
    // Saves its own picture, not `pData`: the DDB and DIB formats as BMP, the DC format by the extension.
    SsErrorCode OnSaveAsPic(const char* szPath, const SsBmpData* pData) override;

    void SetOutputFormat(SsRenderFormat eFormat) override;
    // The picture that LockRenderData set aside, or else the newest.
    SsErrorCode GetRenderData(SsRenderData* pScreenData) override;
    SsErrorCode GetLockRenderData(SsRenderData* pScreenData) override;
    SsErrorCode GetUnlockRenderData() override;
    SsErrorCode LockRenderData(std::uint32_t dwOperation) override;

    // The view of the DDB format. Every frame sets its size back to the frame's.
    SsErrorCode SetBackground(COLORREF color) override;
    SsErrorCode SetRenderSize(std::uint32_t dwWidth, std::uint32_t dwHeight) override;

private:
    void UpdateDevOs();
    SsErrorCode OnRmtScreenInfoUpdate() override;
    SsErrorCode CopyFrame(const SsBmpData& frame, std::uint32_t dwCursorPos, CSsCursorBitmap* pCursor);

    // All of these need m_csViewData.
    void UnitAllBuffer();
    SsErrorCode OnRenderSizeUpdate();
    SsErrorCode BuildPicture(SsRenderFormat eFormat, SsPictureSize stSize);
    SsErrorCode InitView();
    void LeaveLockedPicture();
    CSsRenderPicture::Ptr PictureForHost() const;
    SsErrorCode Describe(const CSsRenderPicture::Ptr& pPicture, SsRenderData* pScreenData);

    MC_Critical_Section m_csViewData;  // guards everything below; never held while the host runs
    bool m_bForbidScale = false;       // the render size always follows the remote size
    SsRenderFormat m_eOutputFormat = SS_RENDER_FORMAT_DDB;
    win32::UniqueBrush m_hBgBrush;

    CSsRenderPicture::Ptr m_pPicture;  // the newest; null before the first frame and after a failed build
    CSsRenderPicture::Ptr m_pSpare;    // its like, to change to when it is locked
    CSsRenderPicture::Ptr m_pLent;     // handed out last without a lock, and kept so that no pointer dangles
    CSsPictureLocks m_locks;

    // What the host's record points to while there is no picture.
    SsPictureSize m_stNoSize;
    SsViewHeader m_stNoViewHeader;
    BITMAP m_stNoViewBitmap;
};
