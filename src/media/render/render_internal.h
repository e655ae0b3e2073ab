#pragma once

#include <atomic>

#include "media/render/render.h"
#include "platform/util/critical_section.h"

// Shows the picture in a window that the host attaches, through a render instance of the media engine.
class CSsRenderInternal final : public CSsRender {
public:
    CSsRenderInternal() = default;
    ~CSsRenderInternal() override;

    SsErrorCode UninitRender() override;
    bool IsInternal() const override { return true; }

    // A frame that finds no window, or one without a size, counts as dropped but is no error.
    SsErrorCode RendeFrame(SsBmpData* pData, std::uint32_t dwCursorPos, CSsCursorBitmap* pCursor) override;
    // Writes `pData` as a BMP file, whatever the extension.
    SsErrorCode OnSaveAsPic(const char* szPath, const SsBmpData* pData) override;

    SsErrorCode SetQorCapHandle(void* hQorCap) override;
    // After a failure the window stays attached, and every frame tries again.
    SsErrorCode AttachWnd(HWND hWnd) override;
    HWND GetWnd() const override { return m_hWnd; }
    SsErrorCode DetachWnd() override;
    void SetPaintProp(const SsPaintProp* pProp) override;
    SsErrorCode QueryPaintInfo(SsPaintInfo* pInfo) override;

private:
    // All of these need m_csInstance.
    bool ReadyToDraw();
    void UpdatePaintInfo();
    SsErrorCode CreateRenderInstance();
    bool StartRenderInstance();
    void* CreateTrivalDecoder();
    void DestroyRenderInstance();
    SsErrorCode InputToRenderInstance(const SsBmpData& frame);
    void SetPaintPropToRenderInstance(const SsPaintProp& stProp);
    SsErrorCode GetPaintInfo(SsPaintInfo* pInfo);

    MC_Critical_Section m_csInstance;  // guards every change below, and is held while a frame is drawn
    std::atomic<HWND> m_hWnd = 0;
    void* m_hQorRender = nullptr;
    void* m_hTrivialDecoder = nullptr;  // the instance's stream, unless that is m_hQorCap
    void* m_hQorCap = nullptr;          // borrowed
    SsPaintProp m_stPaintProp;
};
