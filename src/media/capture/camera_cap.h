#pragma once

#include "media/capture/capture.h"
#include "platform/video/capture.h"

// A camera, run by the media engine. Its pictures go from the engine's capture (GetCapHandle) straight to the
// encoder and the preview; the frame buffer only gets white placeholders. One thread at a time.
class CSsCameraCap final : public CSsCapture {
public:
    // Closes a camera that is still open.
    ~CSsCameraCap() override;

    void Init(std::uint32_t dwMonitorID, SsBmpData* pFrameInfo, std::uint32_t dwShareType) override;
    SsErrorCode StartCap(SsFrameBuffer::CSsFrameData* pFrameData) override;
    SsErrorCode Stop() override;
    SsErrorCode CapFrame() override;
    // Without a choice, the engine's camera 1 is opened, or else its camera 0.
    void SetCamera(const SsCameraInfo& stCameraInfo) override;
    SsErrorCode CaptureSetParams(const SsCapParam* pParam) override;
    void* GetCapHandle() const override { return m_hCapHandle; }

    SsErrorCode SetCapFrameRate(std::uint32_t uiFrameRate);

private:
    SsErrorCode CaptureOpen();
    QOR_V_Result OpenDefaultCamera();
    SsErrorCode CaptureStart();
    SsErrorCode CaptureStop();
    SsErrorCode CaptureClose();
    QOR_V_Result ApplyParams();

    QOR_V_Handle m_hCapHandle = nullptr;
    SsCapParam m_stCapParam;
    QOR_V_CameraInfo m_stCamera;
};
