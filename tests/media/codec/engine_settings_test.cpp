#include <gmock/gmock.h>

#include "tests/media/codec/codec_rig.h"
#include "tests/media/codec/engine_spy.h"

namespace test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;

class EngineSettings : public testing::Test {
protected:
    EngineSpy engine;
    Sharer sharer{SS_CODEC_RTP_SCC, 128, 96};
    Viewer viewer{SS_CODEC_RTP_SCC, 128, 96};
};

TEST_F(EngineSettings, TheFrameRateIsWhatThePeersCanDecode) {
    const struct {
        SsCodecType type;
        std::uint32_t units_per_second;
        std::uint32_t frame_rate;
    } cases[] = {
        {SS_CODEC_RTP_H264_HP, 25 * 84, 25},  // 193 x 112 pixels are 84 whole macroblocks
        {SS_CODEC_RTP_H264_HP, 25 * 84 - 1, 24},
        {SS_CODEC_RTP_H265, 5 * 256 * 128 - 1, 4},  // and 4 x 2 coding-tree units
        {SS_CODEC_RTP_SCC, 0xFFFFFFFF, 30},
    };
    sharer.params.stArsInfo.dwWidth = 193;
    sharer.params.stArsInfo.dwHeight = 112;
    for (const auto& test : cases) {
        sharer.params.stCodecInfo->eType = test.type;
        sharer.params.stCodecInfo->dwMMBPS = test.units_per_second;
        ASSERT_EQ(sharer.Init(), VC_OK);
        EXPECT_EQ(engine.encoder.frame_rate, test.frame_rate);
        EXPECT_EQ(engine.encoder.width, 192u);
    }

    EXPECT_EQ(sharer.encoder->SetEncodeMaxFramerate(7), VC_OK);
    EXPECT_EQ(sharer.encoder->SetEncodeMaxFramerate(0), SS_ERR_ENGINE_STEP);
    EXPECT_EQ(engine.encoder.frame_rate, 7u);
}

TEST_F(EngineSettings, BitRatesStayWithinWhatTheEngineTakes) {
    const struct {
        std::uint32_t rate, min_rate;
        std::uint32_t sent, ars_max, ars_min;
    } cases[] = {
        {1920, 64, 1920, 1920, 64},
        {5, 0, 12, 32, 32},
        {40000, 64, 30000, 8000, 64},
        {3000, 5000, 3000, 3000, 3000},
    };
    for (const auto& test : cases) {
        sharer.params.dwBitRate = test.rate;
        sharer.params.stArsInfo.dwMinBitRate = test.min_rate;
        ASSERT_EQ(sharer.Init(), VC_OK);
        EXPECT_EQ(engine.encoder.bit_rate, test.sent);
        EXPECT_THAT(engine.ars, FieldsAre(test.ars_max, test.ars_min, 30, 30));
    }
}

TEST_F(EngineSettings, ARedistributedTmmbrIsKeptWithinTheBitRatesOnBothSides) {
    ASSERT_EQ(sharer.Init(), VC_OK);
    ASSERT_EQ(viewer.Init(), VC_OK);
    for (const auto& [wanted, assigned] : {std::pair{10u, 64u}, {800u, 800u}, {4000u, 1920u}}) {
        EXPECT_EQ(sharer.encoder->SetRedistributedTmmbr(wanted), VC_OK);
        EXPECT_EQ(std::exchange(engine.tmmbr, 0), assigned);
        EXPECT_EQ(viewer.decoder->SetRedistributedTmmbr(wanted), VC_OK);
        EXPECT_EQ(std::exchange(engine.tmmbr, 0), assigned);
    }
}

TEST_F(EngineSettings, LossProtectionFollowsTheEntrysFlags) {
    const struct {
        std::uint8_t network, fec, harq_id;
        bool harq;
        std::uint32_t anti_loss;
    } cases[] = {
        {3, 1, 14, true, 30}, {1, 6, 15, false, 12}, {1, 3, 0, false, 11},
        {0, 1, 1, false, 10}, {0, 0, 1, false, 12},
    };
    for (const auto& test : cases) {
        sharer.params.stCodecInfo->ucNetworkFlag = test.network;
        sharer.params.stCodecInfo->ucSecVersion = test.fec;
        sharer.params.stCodecInfo->ucHaqHeadID = test.harq_id;
        ASSERT_EQ(sharer.Init(), VC_OK);
        EXPECT_EQ(engine.encoder.harq, test.harq);
        EXPECT_EQ(engine.encoder.anti_loss_type, test.anti_loss);
    }
}

TEST_F(EngineSettings, TheContentModeReachesTheEngineOnlyWhenItChanges) {
    const auto modes_under = [&](SsShareStrategy strategy) {
        engine.h265.clear();
        sharer.params.dwShareStrategy = strategy;
        EXPECT_EQ(sharer.Init(), VC_OK);
        for (const SsEncodeContent content :
             {SS_CONTENT_LIVE, SS_CONTENT_LIVE, SS_CONTENT_STILL, SS_CONTENT_LIVE}) {
            sharer.Encode(Picture::Pattern(128, 96), /*key=*/false, content);
        }
        return engine.h265;
    };
    const auto mode = [](std::uint32_t value) { return Field(&QOR_V_H265Params::encode_mode, value); };
    EXPECT_THAT(modes_under(SS_STRATEGY_CLARITY), ElementsAre(mode(0), mode(1), mode(0), mode(1)));
    EXPECT_THAT(modes_under(SS_STRATEGY_SMOOTHNESS), ElementsAre(FieldsAre(4, true, 0, 0, 3)));
}

TEST_F(EngineSettings, ADecoderOffersItsFirstThreeRtpCodecs) {
    viewer.params.aCodecInfo[3].ucNetworkFlag = 0;  // the last H.265 entry that is kept
    viewer.params.aCodecInfo[3].ucSecVersion = 2;
    viewer.params.aCodecInfo.push_back(Offer(SS_CODEC_RTP_SCC));
    ASSERT_EQ(viewer.Init(), VC_OK);

    const auto h265 = FieldsAre(QOR_V_DECODER_H265_SCC, 124, 128, 96, 3, 1920, 64, 1920, 11);
    const auto h264 = FieldsAre(QOR_V_DECODER_H264, 107, 1920, 1088, _, _, _, _, 11);
    EXPECT_THAT(engine.decoders, ElementsAre(h265, h264, h265));
}

}  // namespace
}  // namespace test
