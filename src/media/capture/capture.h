#pragma once

#include <atomic>
#include <cstdint>

#include "screenshare/error_codes.h"
#include "screenshare/records.h"
#include "t120/communication/h/bmp_data.h"

namespace SsFrameBuffer {
class CSsFrameData;
}

// What a camera is asked to deliver.
struct SsCapParam {
    std::uint32_t uiWidth = 1280;
    std::uint32_t uiHeight = 720;
    std::uint32_t uiFrameRate = 15;
};

// The sharer's source of pictures. The owner calls, in this order: SetCamera and CaptureSetParams for a
// camera, Init, StartCap, CapFrame for each picture, StopCap or Stop, Uninit. CapFrame, IsCapStarted and the
// getters may run on the encode task meanwhile; all other calls come from one thread at a time.
class CSsCapture {
public:
    virtual ~CSsCapture() = default;

    // Fills `pFrameInfo` with the shape that the frame buffer needs: all zero when the monitor cannot be
    // read.
    virtual void Init(std::uint32_t dwMonitorID, SsBmpData* pFrameInfo, std::uint32_t dwShareType);
    virtual void Uninit() {}
    // The frame buffer is borrowed until the capture is stopped.
    virtual SsErrorCode StartCap(SsFrameBuffer::CSsFrameData* pFrameData);
    // Pictures supplied by the host; no kind of capture takes them.
    virtual void ViewCaptureUpdataData(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                       std::uint32_t, std::uint32_t) {}
    virtual SsErrorCode StopCap(bool /*bFlush*/) { return VC_OK; }
    virtual SsErrorCode Stop() { return VC_OK; }
    // Puts one picture into the frame buffer.
    virtual SsErrorCode CapFrame() { return VC_OK; }
    virtual void RefreshCapType() {}
    virtual bool PauseCapture() { return true; }
    virtual bool ResumeCapture() { return true; }
    virtual SsCaptureType GetCapType() const { return SC_CAPTURE_GDI; }
    virtual bool IsCapStarted() const { return m_bStarted; }
    virtual void SetCamera(const SsCameraInfo& /*stCameraInfo*/) {}
    virtual SsErrorCode CaptureSetParams(const SsCapParam* /*pParam*/) { return VC_OK; }
    // The media engine's handle of an open camera.
    virtual void* GetCapHandle() const { return nullptr; }
    // Moves an application share to another monitor of the same size. The capture id changes.
    virtual SsErrorCode ResetCap(std::uint32_t /*dwMonitorID*/) { return VC_OK; }

    std::uint32_t GetCaptureID() const { return m_dwCaptureID; }
    std::uint32_t GetMonitorID() const { return m_dwMonitorID; }
    std::uint32_t GetMonitorWidth() const { return m_dwMonitorWidth; }
    std::uint32_t GetMonitorHeight() const { return m_dwMonitorHeight; }
    // After the size limit, and before pictures are rounded down to even.
    std::uint32_t GetCapPicWidth() const { return m_dwCapPicWidth; }
    std::uint32_t GetCapPicHeight() const { return m_dwCapPicHeight; }
    // The method on record, which unlike GetCapType is SC_CAPTURE_GDIEX for a camera.
    SsCaptureType GetCapMethod() const { return m_dwCapType; }

    // Monitor size over capture size. Without a capture size it leaves both as they are.
    void GetScaleFactor(double& dScaleX, double& dScaleY) const;

    // Fits a size into the limit that the share strategy and the processor set. `pbScaled` tells whether a
    // slow processor made it smaller.
    static void CalcCapSize(std::uint32_t dwWidth, std::uint32_t dwHeight, std::uint32_t& dwCapWidth,
                            std::uint32_t& dwCapHeight, bool* pbScaled = nullptr);
    static SsErrorCode GetMonitorPosition(std::uint32_t dwMonitorID, std::int32_t& iLeft, std::int32_t& iTop);
    // Zero when the monitor cannot be read.
    static void GetMonitorSize(std::uint32_t dwMonitorID, std::uint32_t& dwWidth, std::uint32_t& dwHeight);

    // An SsShareStrategy. The roles write it, and then call SetShareStrategy, which logs it.
    static inline std::atomic<std::uint32_t> m_gdwShareStrategy = 0;
    static void SetShareStrategy();

protected:
    CSsCapture() = default;

    // The end of an Init: shapes the record for pictures of up to that size.
    void DescribeFrame(SsBmpData* pFrameInfo, std::uint32_t dwWidth, std::uint32_t dwHeight) const;
    // The slot for the next picture; null, and logged, when there is none with pixel memory.
    SsBmpData* TakeSlot();

    // Atomic because ResetCap replaces them while the encode task reads them.
    std::atomic<SsFrameBuffer::CSsFrameData*> m_pFrameData = nullptr;
    std::atomic<std::uint32_t> m_dwCaptureID = 0;
    std::atomic<std::uint32_t> m_dwMonitorID = 0;
    std::atomic<std::uint32_t> m_dwMonitorWidth = 0;
    std::atomic<std::uint32_t> m_dwMonitorHeight = 0;
    std::atomic<std::uint32_t> m_dwCapPicWidth = 0;
    std::atomic<std::uint32_t> m_dwCapPicHeight = 0;
    std::atomic<bool> m_bStarted = false;  // never cleared
    std::atomic<SsCaptureType> m_dwCapType = SC_CAPTURE_GDIEX;
    std::atomic<std::uint32_t> m_dwShareType = SS_SHARE_TYPE_DESKTOP;
};
