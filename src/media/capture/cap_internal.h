#pragma once

#include "media/capture/capture.h"
#include "media/capture/slot_pictures.h"
#include "platform/util/critical_section.h"

// Captures a monitor, or the shared windows on it, through the capture manager.
class CSsCapInternal final : public CSsCapture {
public:
    CSsCapInternal();

    // When the capture cannot start: SS_ERR_CAPTURE_BASE plus the capture manager's code.
    SsErrorCode StartCap(SsFrameBuffer::CSsFrameData* pFrameData) override;
    // Both wait for a picture that is being taken. A capture that has only been initialised needs one too.
    SsErrorCode StopCap(bool bFlush) override;
    SsErrorCode Stop() override { return StopCap(true); }
    SsErrorCode CapFrame() override;
    void RefreshCapType() override;
    bool PauseCapture() override;
    bool ResumeCapture() override;
    SsCaptureType GetCapType() const override { return m_dwCapType; }
    SsErrorCode ResetCap(std::uint32_t dwMonitorID) override;

private:
    void SetRegionColor(std::uint32_t dwRgnType, const char* szName);
    void SetCaptureMaxFrameRate();
    SsErrorCode CopyScreen(SsBmpData& slot);
    SsErrorCode CopyApp(SsBmpData& slot);
    // Copies what the slot lacks of the picture in `record`: a CapMgrScreenData or a CapMgrAppData.
    template <class Record>
    SsErrorCode CopyChanges(const Record& record, const std::uint8_t* pPixels, SsBmpData& slot);

    // Held while a picture is taken and copied, and while the capture behind it is stopped or replaced.
    MC_Critical_Section m_lock;
    CSsSlotPictures m_slotPictures;  // under m_lock
};
