#pragma once

#include <gtest/gtest.h>

#include "media/capture/cap_internal.h"
#include "media/frame_data.h"
#include "tests/support/picture.h"

namespace test {

// A capture object with its frame buffer, set up as the sharer does it.
struct ScreenShare {
    explicit ScreenShare(std::uint32_t monitor = 0, SsShareType type = SS_SHARE_TYPE_DESKTOP) {
        capture.Init(monitor, &info, type);
        buffer.InitBuffer(nullptr, nullptr, &info);
        start_result = capture.StartCap(&buffer);
    }
    ~ScreenShare() { EXPECT_EQ(capture.Stop(), VC_OK); }

    Picture Take() {
        EXPECT_EQ(capture.CapFrame(), VC_OK);
        SsBmpData* frame = buffer.GetFrameToHandle();
        if (!frame) return {};
        EXPECT_EQ(frame->iLineOffset, frame->uiBmpWidth * 4);
        Picture picture = Picture::FromBgrx(frame->pBuffer, frame->uiBmpWidth, frame->uiBmpHeight);
        buffer.SetFrameHandled(frame);
        return picture;
    }

    SsBmpData info;
    SsFrameBuffer::CSsFrameData buffer;
    CSsCapInternal capture;
    SsErrorCode start_result;
};

}  // namespace test
