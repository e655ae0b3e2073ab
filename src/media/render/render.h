#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/win32/types.h"
#include "screenshare/error_codes.h"
#include "screenshare/properties.h"
#include "screenshare/render_data.h"
#include "t120/communication/h/bmp_data.h"
#include "t120/communication/h/notify.h"

class CSsCursorBitmap;

enum SsRenderKind : std::uint32_t {
    SS_RENDER_KIND_VIEW = 0,
    SS_RENDER_KIND_CAMERA_PREVIEW = 1,
    SS_RENDER_KIND_ANNOTATION = 2,
};

// Where a role hands each finished picture, and through which the host gets to see it. One task at a time
// calls RendeFrame; everything else may be called from any thread meanwhile.
//
// The device-OS word has the host's device type in its low 16 bits and its OS type in the high.
class CSsRender {
public:
    // An external render for an annotation and for a host that asks for one, otherwise an internal render.
    static std::shared_ptr<CSsRender> NewRender(std::uint32_t dwDevOs, SsRenderKind eKind);

    CSsRender(const CSsRender&) = delete;
    CSsRender& operator=(const CSsRender&) = delete;
    virtual ~CSsRender() = default;

    virtual SsErrorCode InitRender(SsNotifyCallback pfnNotify, std::uint32_t dwDevOs);
    // Keeps only the announced screen size and the view size. InitRender may follow.
    virtual SsErrorCode UninitRender();
    virtual bool IsInternal() const = 0;

    // The frame's rows must be packed; it is as it came when the call returns. `dwCursorPos` has x in its
    // low 16 bits and y in the high, in the sharer's screen coordinates. `pCursor` may be null.
    virtual SsErrorCode RendeFrame(SsBmpData* pData, std::uint32_t dwCursorPos, CSsCursorBitmap* pCursor) = 0;

    // SS_ERR_FILE unless a complete file was written.
    virtual SsErrorCode OnSaveAsPic(const char* szPath, const SsBmpData* pData) = 0;

    // ---- What only the internal render acts on

    // Shows this capture of the media engine, which must outlive the render's use of it, instead of frames.
    virtual SsErrorCode SetQorCapHandle(void* /*hQorCap*/) { return VC_OK; }
    virtual SsErrorCode AttachWnd(HWND /*hWnd*/) { return VC_OK; }
    virtual HWND GetWnd() const { return 0; }
    virtual SsErrorCode DetachWnd() { return VC_OK; }
    virtual void SetPaintProp(const SsPaintProp* /*pProp*/) {}
    virtual SsErrorCode QueryPaintInfo(SsPaintInfo* /*pInfo*/) { return VC_OK; }

    // ---- What only the external render acts on

    // Takes effect with the next change of the picture's size, so call it before the first frame.
    virtual void SetOutputFormat(SsRenderFormat /*eFormat*/) {}
    virtual SsErrorCode GetRenderData(SsRenderData* /*pScreenData*/) { return VC_OK; }
    virtual SsErrorCode GetLockRenderData(SsRenderData* /*pScreenData*/) { return VC_OK; }
    virtual SsErrorCode GetUnlockRenderData() { return VC_OK; }
    // An SsLockOperation.
    virtual SsErrorCode LockRenderData(std::uint32_t /*dwOperation*/) { return VC_OK; }
    virtual SsErrorCode SetBackground(COLORREF /*color*/) { return VC_OK; }
    virtual SsErrorCode SetRenderSize(std::uint32_t /*dwWidth*/, std::uint32_t /*dwHeight*/) { return VC_OK; }

    // ---- Sizes and counters

    // The size of the pictures that arrive. One without area, or the present one, changes nothing.
    SsErrorCode SetRmtScreenInfo(SsPictureSize stSize);
    // The size that the sharer announced, which is the coordinate space of cursor positions.
    void SetScreenSize(SsPictureSize stSize) { m_stScreenSize = stSize; }
    std::uint32_t SetRenderMode(std::uint32_t dwMode) { return m_dwRenderMode = dwMode; }

    SsNotifyCallback GetNotifyCallBack() const { return m_NotifyCallBack; }
    std::uint32_t GetDevOs() const { return m_dwDevOs; }
    std::uint32_t GetRenderMode() const { return m_dwRenderMode; }
    SsPictureSize GetRmtScreenInfo() const { return m_stRmtSize; }
    SsPictureSize GetRenderSize() const { return m_stRenderSize; }
    SsPictureSize GetFrameSize() const { return m_stFrameSize; }
    SsPictureSize GetViewSize() const { return m_stViewSize; }
    float GetScaleFactor() const { return m_fScaleFactor; }
    std::uint32_t GetRenderSuccess() const { return m_dwRenderSuccess; }
    std::uint32_t GetRenderFailed() const { return m_dwRenderFailed; }

protected:
    CSsRender() = default;

    static bool WantsExternalRender(std::uint32_t dwDevOs);

    virtual SsErrorCode OnRmtScreenInfoUpdate() { return VC_OK; }
    void UpdateScaleFactor();

    // Logs and counts a frame that is null, empty or smaller than its picture.
    SsErrorCode CheckFrame(const SsBmpData* pData, const char* szClass);
    void CountRendered(const SsBmpData& frame);
    // Draws into `pPixels`, which has the frame's geometry.
    void DrawCursor(CSsCursorBitmap& cursor, std::uint32_t dwCursorPos, const SsBmpData& frame,
                    std::uint8_t* pPixels) const;
    // Tells the host of a new picture. Hold no lock: the host may read the picture inside.
    void NotiyCtrlCallback(const SsRect& rect) const;

    std::atomic<SsPictureSize> m_stRenderSize;
    std::atomic<float> m_fScaleFactor = 1.0F;  // from the remote size to what the host sees
    std::atomic<std::uint32_t> m_dwRenderFailed = 0;

private:
    std::atomic<SsNotifyCallback> m_NotifyCallBack = nullptr;
    std::atomic<std::uint32_t> m_dwDevOs = 0;
    std::atomic<std::uint32_t> m_dwRenderMode = 0;  // kept, not interpreted
    std::atomic<std::uint32_t> m_dwRenderSuccess = 0;
    std::atomic<SsPictureSize> m_stRmtSize;
    std::atomic<SsPictureSize> m_stScreenSize;
    std::atomic<SsPictureSize> m_stFrameSize;  // of the last frame rendered
    std::atomic<SsPictureSize> m_stViewSize;   // the same, but it outlasts UninitRender
};
