#pragma once

#include <gtest/gtest.h>

#include "platform/capture/capture_manager.h"
#include "tests/support/picture.h"

namespace test {

struct CaptureOptions {
    std::uint32_t share_type = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A capture of the first monitor.
class RunningCapture {
public:
    explicit RunningCapture(const CaptureOptions& options = {}) : share_type_(options.share_type) {
        CapMgr_SetCaptureFrameSize(id, options.width, options.height);
        EXPECT_EQ(CapMgr_StartCapture(id, 0, 0, share_type_, 0, 0), CAPMGR_OK);
    }
    ~RunningCapture() { EXPECT_TRUE(CapMgr_StopCapture(id, 1)); }

    // Empty when there is no picture.
    Picture Take() const {
        if (share_type_ == CAPMGR_SHARE_APP) {
            const CapMgrAppData picture = CapMgr_CaptureAppBuffer(id);
            return FromRecord(picture, picture.pAppData);
        }
        const CapMgrScreenData picture = CapMgr_CaptureScreenBuffer(id);
        return FromRecord(picture, picture.pScreenData);
    }

    const std::uint32_t id = CapMgr_GenerateCaptureIndex();

private:
    template <class Record>
    static Picture FromRecord(const Record& picture, const std::uint8_t* pixels) {
        EXPECT_EQ(picture.dwDataSize, picture.dwWidth * picture.dwHeight * 4);
        return Picture::FromBgrx(pixels, picture.dwWidth, picture.dwHeight);
    }

    const std::uint32_t share_type_;
};

}  // namespace test
