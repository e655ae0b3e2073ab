/*
 * Checks in which order the codecs open, start, stop and delete their engine channels, by way of a
 * spy that logs calls, refuses chosen ones and keeps the set of channels still alive.
 * ExpectUnwinding() refuses one step after another during Init() and compares the end of the log.
 * The other tests cover Uninit(), destruction and parameters that are turned down before the
 * engine is called. Taking the log empties it, so each comparison sees only the calls since the
 * last one.
 */
#include <gmock/gmock.h>

#include "tests/media/codec/codec_rig.h"
#include "tests/media/codec/engine_spy.h"

namespace test {
namespace {

using testing::EndsWith;
using testing::IsEmpty;

struct Refusal {
    const char* call;
    const char* last_calls;  // from the refusal on
};

class CodecStartStop : public testing::Test {
protected:
    // Each refused step must give the same error and leave no channel alive. The last Init(), with
    // nothing refused, shows that the failures left nothing behind that blocks a fresh start.
    template <class Node>
    void ExpectUnwinding(Node& node, SsErrorCode result, std::initializer_list<Refusal> refusals) {
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(refusal.call);
            engine.refused = {refusal.call};
            EXPECT_EQ(node.Init(), result);
            EXPECT_THAT(engine.TakeCalls(), EndsWith(refusal.last_calls));
            EXPECT_THAT(engine.alive, IsEmpty());
        }
        engine.refused.clear();
        EXPECT_EQ(node.Init(), VC_OK);
    }

    // Declared first so that it is destroyed last, after the codecs whose destructors still call
    // the engine.
    EngineSpy engine;
    Sharer sharer{SS_CODEC_RTP_SCC, 128, 96};
    Viewer viewer{SS_CODEC_RTP_SCC, 128, 96};
};

TEST_F(CodecStartStop, AnEncoderUndoesItsStepsInReverseWhenOneIsRefused) {
    // Setters do not appear in the log, so the row of a refused setter begins with the last logged
    // call before it: Decoder_SetHighExtAttribute with Decoder_Create.
    ExpectUnwinding(
        sharer, SS_ERR_CODEC_STEP,
        {{"Capture_Create", "Capture_Create"},
         {"Encoder_Create", "Encoder_Create Capture_Delete"},
         {"Decoder_Create", "Decoder_Create Encoder_Delete Capture_Delete"},
         {"Decoder_SetHighExtAttribute", "Decoder_Create Encoder_Delete Capture_Delete Decoder_Delete"},
         {"Encoder_Connect", "Encoder_Connect Decoder_Stop Decoder_Delete Encoder_Delete Capture_Delete"},
         {"Capture_Start",
          "Capture_Start Encoder_Disconnect Decoder_Stop Decoder_Delete Encoder_Delete Capture_Delete"},
         {"Encoder_SetParams",
          "Encoder_Start Capture_Stop Encoder_Disconnect Decoder_Stop Decoder_Delete Encoder_Delete "
          "Capture_Delete"},
         {"Decoder_Start",
          "Decoder_Start Encoder_Stop Capture_Stop Encoder_Disconnect Decoder_Stop Decoder_Delete "
          "Encoder_Delete Capture_Delete"}});
}

TEST_F(CodecStartStop, ADecoderUndoesItsStepsInReverseWhenOneIsRefused) {
    ExpectUnwinding(
        viewer, SS_ERR_ENGINE_STEP,
        {{"Encoder_Create", "Encoder_Create"},
         {"Decoder_Create", "Decoder_Create Encoder_Delete"},
         {"Decoder_SetPostProcessParams", "Decoder_Create Encoder_Delete Decoder_Delete"},
         {"Decoder_SetJBParam", "Decoder_Create Encoder_Delete Decoder_Delete"},
         {"Decoder_SetParams", "Decoder_Create Encoder_Delete Decoder_Delete"},
         {"Encoder_Connect", "Encoder_Connect Decoder_Stop Decoder_Delete Encoder_Delete"},
         {"Encoder_Start", "Encoder_Start Encoder_Disconnect Decoder_Stop Decoder_Delete Encoder_Delete"},
         {"Decoder_Start",
          "Decoder_Start Encoder_Stop Encoder_Disconnect Decoder_Stop Decoder_Delete Encoder_Delete"}});
}

TEST_F(CodecStartStop, StoppingEndsEverythingInOrderAndOnlyOnce) {
    ASSERT_EQ(sharer.Init(), VC_OK);
    ASSERT_EQ(sharer.Init(), VC_OK);
    ASSERT_EQ(viewer.Init(), VC_OK);
    // Three belong to the sharer (capture, encoder, decoder) and two to the viewer. The second
    // Init() replaces the first set, or there would be eight.
    EXPECT_EQ(engine.alive.size(), 5u);
    ASSERT_EQ(sharer.Encode(Picture::Pattern(128, 96)), VC_OK);
    engine.TakeCalls();

    EXPECT_EQ(sharer.encoder->Uninit(), VC_OK);
    EXPECT_EQ(sharer.encoder->GetCounters().stFrames.dwSuccess, 0u);
    // The log below covers Uninit() and the destructor together, and each channel is deleted once
    // in it.
    sharer.encoder.reset();
    EXPECT_EQ(engine.TakeCalls(),
              "Capture_Stop Encoder_Stop Decoder_Stop Encoder_Disconnect Encoder_Delete Decoder_Stop "
              "Decoder_Delete Capture_Delete");

    engine.hooks.clear();
    // The error concerns the picture alone: the channels are still taken down in full.
    EXPECT_EQ(viewer.decoder->Uninit(), SS_ERR_INVALIDPARAM) << "there is no picture to publish again";
    viewer.decoder.reset();
    EXPECT_EQ(engine.TakeCalls(),
              "Decoder_Stop Encoder_Stop Encoder_Disconnect Encoder_Delete Decoder_Stop Decoder_Delete");
    EXPECT_THAT(engine.hooks, testing::ElementsAre(std::pair(QOR_V_HOOK_DECODED_PICTURE, false)))
        << "the hook goes from where it was set";
    EXPECT_THAT(engine.alive, IsEmpty());
}

TEST_F(CodecStartStop, DestroyingACodecEndsItsChannelsEvenWhenStoppingFails) {
    for (const char* call : {"Encoder_Stop", "Decoder_Stop", "Encoder_Disconnect"}) {
        SCOPED_TRACE(call);
        engine.refused = {call};
        {
            Sharer doomed_sharer(SS_CODEC_RTP_SCC, 128, 96);
            Viewer doomed_viewer(SS_CODEC_RTP_SCC, 128, 96);
            ASSERT_EQ(doomed_sharer.Init(), VC_OK);
            ASSERT_EQ(doomed_viewer.Init(), VC_OK);
            // A failed Uninit() keeps its channels, so the destructors at the end of this block
            // have to delete all five, with the call still refused.
            EXPECT_EQ(doomed_sharer.encoder->Uninit(), SS_ERR_CODEC_STEP);
            EXPECT_EQ(doomed_viewer.decoder->Uninit(), SS_ERR_ENGINE_STEP);
            EXPECT_EQ(engine.alive.size(), 5u);
        }
        EXPECT_THAT(engine.alive, IsEmpty());
    }
}

TEST_F(CodecStartStop, AnEncoderOpensNothingForParametersThatItCannotServe) {
    const std::function<void(SsEncodeParams&)> spoilers[] = {
        [](SsEncodeParams& params) { params.stCodecInfo.reset(); },
        [](SsEncodeParams& params) { params.stCodecInfo->eType = SS_CODEC_TCP_H265; },
        [](SsEncodeParams& params) { params.stCodecInfo->dwMMBPS = 128 * 128 - 1; },
        [](SsEncodeParams& params) { params.stArsInfo.dwWidth = 0; },
        [](SsEncodeParams& params) {
            params.stCodecInfo->eType = SS_CODEC_RTP_H264_BP;
            // 2 * 96 = 192 pixels, fewer than the 16 * 16 = 256 of a macroblock.
            params.stArsInfo.dwWidth = 2;  // less than one macroblock in all
        },
    };
    const SsEncodeParams sound = sharer.params;
    for (const auto& spoil : spoilers) {
        // The assignment comes first and yields the parameters themselves, so the changes of one
        // case do not carry over to the next.
        spoil(sharer.params = sound);
        EXPECT_EQ(sharer.Init(), SS_ERR_ENGINE_STEP) << "case " << &spoil - spoilers;
    }
    EXPECT_EQ(engine.TakeCalls(), "");

    SsQosCodecInfo info;
    EXPECT_EQ(sharer.encoder->GetEncQosStatistics(&info), SS_ERR_NO_RECORD);
    // A frame given to a codec that did not open fails and is still counted.
    EXPECT_EQ(sharer.Encode(Picture::Pattern(128, 96)), SS_ERR_ENGINE_VALUE);
    EXPECT_EQ(sharer.encoder->GetCounters().stFrames.dwFailed, 1u);
}

}  // namespace
}  // namespace test
