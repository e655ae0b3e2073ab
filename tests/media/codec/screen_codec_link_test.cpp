/*
 * Drives a screen encoder and decoder against each other in memory and demands that an accepted
 * picture comes out exactly as it went in. Encode() sends one picture and takes the frame that the
 * sharer's network recorded, which the test then delivers, repeats, damages or drops.
 * ExpectShown() and ExpectKeyFrameRequest() check the two main outcomes: a picture, or a request
 * and no picture. Frames build on one another, so the order of Encode() calls matters even where a
 * frame is thrown away.
 */
#include <gmock/gmock.h>

#include "tests/media/codec/codec_rig.h"
#include "tests/support/fake_clock.h"
#include "util/failure_text.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kWidth = 160;
constexpr int kHeight = 96;

Picture Screen(int seed) {
    return Picture::Pattern(kWidth, kHeight, seed);
}

class ScreenCodecLink : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sharer.Init(), VC_OK);
        ASSERT_EQ(viewer.Init(), VC_OK);
    }

    Sent Encode(const Picture& picture, bool key = false) {
        EXPECT_EQ(sharer.Encode(picture, key), VC_OK);
        return sharer.network.Take().at(0);
    }

    void ExpectShown(const Sent& frame, const Picture& picture) {
        EXPECT_EQ(viewer.Receive(frame), VC_OK);
        // No picture at all counts as an empty one, which differs from the expected.
        EXPECT_EQ(Difference(viewer.TakePicture().value_or(Picture{}), picture), "");
    }

    void ExpectKeyFrameRequest(const Sent& frame) {
        // Drops earlier messages, so that only what this frame causes is counted.
        viewer.TakeMessages();
        EXPECT_NE(viewer.Receive(frame), VC_OK);
        EXPECT_THAT(viewer.TakeMessages(), ElementsAre(DECODE_MSG_TYPE_IDR_REQUEST));
        EXPECT_FALSE(viewer.TakePicture());
    }

    Sharer sharer{SS_CODEC_TCP_1_0, kWidth, kHeight};
    Viewer viewer{SS_CODEC_TCP_1_0, kWidth, kHeight};
};

TEST_F(ScreenCodecLink, EveryPictureArrivesExactlyAndEachInitBeginsWithAKeyFrame) {
    for (int share = 0; share < 2; ++share) {
        for (const int seed : {1, 2, 2, 2, 2, 3}) {
            const Sent frame = Encode(Screen(seed));
            EXPECT_EQ(frame.key, seed == 1);
            ExpectShown(frame, Screen(seed));
        }
        EXPECT_THAT(viewer.TakeMessages(), ElementsAre(DECODE_MSG_TYPE_IDR_DECODE));
        ASSERT_EQ(sharer.Init(), VC_OK);
    }
}

TEST_F(ScreenCodecLink, AsksForAKeyFrameAfterALateStartALossOrDamage) {
    // Coded but not delivered, so the viewer's first frame is one that builds on a picture it
    // never had.
    Encode(Screen(0));
    ExpectKeyFrameRequest(Encode(Screen(0)));
    ExpectShown(Encode(Screen(0), /*key=*/true), Screen(0));

    const Sent repeated = Encode(Screen(1));
    ExpectShown(repeated, Screen(1));
    ExpectShown(repeated, Screen(1));

    sharer.network.send_result = SS_ERR_REFUSED;
    EXPECT_EQ(sharer.Encode(Screen(1)), SS_ERR_REFUSED);
    sharer.network.send_result = VC_OK;
    // Leaves nothing recorded, as Encode() takes the first frame in the list.
    sharer.network.Take();
    ExpectKeyFrameRequest(Encode(Screen(1)));
    ExpectShown(Encode(Screen(2), /*key=*/true), Screen(2));

    const Sent sound = Encode(Screen(3));
    Sent damaged = sound;
    // One flipped bit must be refused without touching the decoder's state, for the sound frame
    // still has to decode afterwards.
    damaged.bytes.back() ^= 1;
    ExpectKeyFrameRequest(damaged);
    ExpectShown(sound, Screen(3));
}

TEST_F(ScreenCodecLink, CodesTheScaledEvenSizeAndRefusesAnyOther) {
    // Odd sizes are rounded down, 101 x 51 to 100 x 50, so a 160 x 96 picture is refused and
    // nothing is sent.
    sharer.params.stArsInfo.dwWidth = viewer.params.dwWidth = 101;
    sharer.params.stArsInfo.dwHeight = viewer.params.dwHeight = 51;
    ASSERT_EQ(sharer.Init(), VC_OK);
    ASSERT_EQ(viewer.Init(), VC_OK);

    EXPECT_EQ(sharer.Encode(Screen(0)), SS_ERR_INVALIDPARAM);
    EXPECT_THAT(sharer.network.Take(), IsEmpty());
    const Picture scaled = Picture::Pattern(100, 50);
    ExpectShown(Encode(scaled), scaled);

    SsQosCodecInfo info;
    ASSERT_EQ(sharer.encoder->GetEncQosStatistics(&info), VC_OK);
    EXPECT_THAT(info, testing::FieldsAre(100, 50, 0, 0, SS_REPORTED_CODEC_OTHER, 1, -1.0f, 0, 0));
}

TEST_F(ScreenCodecLink, RefusesFramesWithoutACodecOrASlotThatFits) {
    const Sent frame = Encode(Screen(0));
    sharer.params.stArsInfo.dwHeight = 1;
    EXPECT_EQ(sharer.Init(), SS_ERR_ENGINE_STEP);
    EXPECT_EQ(sharer.Encode(Screen(0)), SS_ERR_FAILED);
    EXPECT_EQ(viewer.decoder->ResetDecoder({kWidth, 0, SS_BIT_COUNT}), SS_ERR_ENGINE_VALUE);

    Viewer small(SS_CODEC_TCP_1_0, kWidth, kHeight - 2);
    ASSERT_EQ(small.Init(), VC_OK);
    // The decoder itself now fits the frame, so the refusal comes from the slots, which are two
    // rows short.
    ASSERT_EQ(small.decoder->ResetDecoder({kWidth, kHeight, SS_BIT_COUNT}), VC_OK);
    EXPECT_EQ(small.Receive(frame), SS_ERR_INVALIDPARAM);

    viewer.frames.UninitBuffer();
    EXPECT_EQ(viewer.Receive(frame), SS_ERR_INVALIDPARAM);

    sharer.params.stArsInfo.dwHeight = kHeight;
    sharer.frames.UninitBuffer();
    EXPECT_EQ(sharer.Init(), SS_ERR_ENGINE_STEP) << "slots without a shape";
}

TEST_F(ScreenCodecLink, ABlackPictureIsShownAndReportedOnceASecond) {
    // This is 256 ms before the 32-bit count wraps: 1000 ms later it reads 744, so the interval
    // must be taken as an unsigned difference.
    FakeClock clock(0xFFFFFF00);
    const Picture black = Picture::Solid(kWidth, kHeight, 0);
    ExpectShown(Encode(black), black);
    EXPECT_EQ(SsTakeFailureText(), "=== CSsDecoder::SetDecFrame, Black Detected! 160*96, Format:0");

    clock.Advance(999);
    ExpectShown(Encode(black), black);
    EXPECT_FALSE(SsTakeFailureText());
    clock.Advance(1);
    ExpectShown(Encode(black), black);
    EXPECT_TRUE(SsTakeFailureText());
}

}  // namespace
}  // namespace test
