#include <gmock/gmock.h>

#include "roles/state.h"
#include "tests/support/trace_text.h"

namespace test {
namespace {

TEST(ShareState, AFreshRecordHasNoShareAndNoCodec) {
    const SsShareState state = CSsState().GetShareState();
    EXPECT_EQ(state.MajorState, SS_MAJOR_STATE_NULL);
    EXPECT_EQ(state.SubState, SS_SUB_STATE_NORMAL);
    EXPECT_EQ(state.ShareType, SS_SHARE_TYPE_DESKTOP);
    EXPECT_EQ(state.stEncodeInfo.eType, SS_CODEC_NONE);
}

TEST(ShareState, AnAnnotationNeedsAShareAndEndsWithIt) {
    CSsState state;
    const TraceText trace(MC_TRACE_ERROR);
    EXPECT_EQ(state.SetSubState(SS_SUB_STATE_ANNO), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(state.GetShareState().SubState, SS_SUB_STATE_NORMAL);
    EXPECT_THAT(trace.Read(),
                testing::HasSubstr("<== CSsState::SetSubState() eSubState Input:1, Major:0, Sub:0"));

    ASSERT_EQ(state.SetMajorState(SS_MAJOR_STATE_SHARING), VC_OK);
    EXPECT_EQ(state.SetSubState(SS_SUB_STATE_ANNO), VC_OK);
    EXPECT_EQ(state.GetShareState().SubState, SS_SUB_STATE_ANNO);

    EXPECT_EQ(state.SetMajorState(SS_MAJOR_STATE_NULL), VC_OK);
    EXPECT_EQ(state.GetShareState().MajorState, SS_MAJOR_STATE_NULL);
    EXPECT_EQ(state.GetShareState().SubState, SS_SUB_STATE_NORMAL);
}

TEST(ShareState, ARecordIsTakenWholeButOnlyTheTokenMovesTheHolder) {
    CSsState state;
    ASSERT_EQ(state.SetTokenHolder(0, 5), VC_OK);

    SsShareState announced;
    announced.Size = SsShareState::kSize;
    announced.MajorState = SS_MAJOR_STATE_SHARING;
    announced.ShareType = SS_SHARE_TYPE_APP;
    announced.stEncodeInfo.eType = SS_CODEC_RTP_SCC;
    announced.wWidth = 1920;
    announced.wHeight = 1080;
    announced.MaxBitRate = 1920;
    announced.dwPPI = 96 << 16 | 120;
    announced.dwUserType = 1;
    announced.dwSenderID = 7;

    const TraceText trace(MC_TRACE_ERROR);
    EXPECT_EQ(state.SetState(&announced), VC_OK);
    EXPECT_THAT(trace.Read(),
                testing::HasSubstr("=== CSsState::SetState(), Invalid Holder ID  Old Type:0, Id:5, "
                                   "New Type:1, Id:7"));
    SsShareState expected = announced;
    expected.dwUserType = 0;
    expected.dwSenderID = 5;
    EXPECT_EQ(state.GetShareState(), expected);

    EXPECT_EQ(state.SetState(nullptr), SS_ERR_INVALIDPARAM);
    EXPECT_EQ(state.GetShareState(), expected);
}

}  // namespace
}  // namespace test
