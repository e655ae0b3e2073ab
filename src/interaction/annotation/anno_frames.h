#pragma once

#include <memory>
#include <mutex>

#include "component/services/ss_util.h"
#include "platform/docformat/ds_format.h"
#include "platform/util/critical_section.h"
#include "t120/communication/h/bmp_data.h"

// The annotation frame, which stays unchanged as long as this object lives.
struct [[nodiscard]] SsLockedAnnoFrame {
    std::unique_lock<MC_Critical_Section> lock;
    SsBmpData* pFrame = nullptr;  // null while there are no pixels
};

// The overlay's two pictures: its copy of the shared picture, and the annotation frame, which is that
// picture with the marks drawn over it. Only Lock may be called without the overlay's model lock.
class CSsAnnoFrames {
public:
    // Both pictures become copies of this one, or white when it has no pixels. After a failure both are
    // empty.
    SsErrorCode InitFrameBuffer(const SsBmpData& stPicture);
    // Replaces the background. A picture of another size replaces both, as InitFrameBuffer does.
    SsErrorCode BackgroundTrans(const SsBmpData& stPicture);
    // Copies the model's surface into the annotation frame.
    void TransData2FrameBuffer(HDC hSurface);

    // The background as the model takes it.
    DsBitmap GetPageImage() const { return {&m_stBmpInfo, m_stBackground.pBuffer}; }
    SIZE GetSize() const { return {m_stBmpInfo.bmiHeader.biWidth, -m_stBmpInfo.bmiHeader.biHeight}; }

    SsLockedAnnoFrame Lock();

private:
    void Free();

    BITMAPINFO m_stBmpInfo{};  // describes either picture
    SsPageMemory m_pBackgroundPixels;
    SsBmpData m_stBackground;

    MC_Critical_Section m_csFrame;  // held to write the two below, and to read them without the model lock
    SsPageMemory m_pFramePixels;
    SsBmpData m_stFrame;
};
