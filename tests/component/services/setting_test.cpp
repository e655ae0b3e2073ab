/*
 * Checks how CSsSetting stores the host's properties and combines them with what the remote side
 * answered. The fixture gives each test a fresh object and typed helpers: Set and Get go through
 * the property interface, Consult plays the remote answer, and Ceiling asks for the resulting
 * frame rate limit. The later tests follow sizes, bit rates and codec entries from both sides to
 * the values used for encoding. The machine is process-wide state, set by a test environment
 * before the first test.
 */
#include "component/services/setting.h"

#include <gtest/gtest.h>

#include "platform/win32/machine.h"

namespace {

// The processor's class is read once per process, so it is fixed before any test runs.
class EightCores : public testing::Environment {
    void SetUp() override {
        win32::SetMachine({.megahertz = 1, .core_masks = std::vector<std::uint64_t>(8, 1)});
    }
};
// Registered while statics are initialised, hence before the tests run. GoogleTest takes ownership
// of the object and deletes it.
const auto* const kMachine = testing::AddGlobalTestEnvironment(new EightCores);

class Setting : public testing::Test {
protected:
    // The length passed is the size of the argument's type, so callers spell the type out:
    // std::uint32_t{700} is sent as four bytes.
    template <class Value>
    SsErrorCode Set(std::uint32_t id, const Value& value) {
        return setting_.SetProp(id, &value, sizeof value);
    }
    // The initial value is handed in as well as out, because some properties read a selector from
    // the buffer, as 36 does with its region.
    template <class Value>
    Value Get(std::uint32_t id, Value value = {}) {
        EXPECT_EQ(setting_.GetProp(id, &value, sizeof value), VC_OK);
        return value;
    }
    // A failed ASSERT here leaves just this helper; the calling test goes on.
    void Consult(std::vector<SsCodecInfo> entries, std::uint16_t bit_rate = 0) {
        const SsDecodersInfo answer{.aCodecInfo = std::move(entries), .wMaxBitRate = bit_rate};
        ASSERT_EQ(setting_.SetDecoderInfoRemote(&answer), VC_OK);
    }
    std::uint32_t Ceiling(SsCodecType type, std::uint32_t width, std::uint32_t height) {
        return setting_.GetMaxFrameRate(type, width, height, false, false);
    }

    CSsSetting setting_;
};

// A wrong length gives 1202. 1213 marks an access the property does not offer, such as setting 10
// or reading 39, or a value it refuses, as 32 does with 1. Setting and reading may differ in the
// lengths they take: 35 can be set with 40 bytes but is read with 48.
TEST_F(Setting, EachPropertyTakesExactlyItsLength) {
    const struct {
        std::uint32_t id, length;
        SsErrorCode set, get;
    } cases[] = {{2, 4, 0, 0},      {2, 8, 1202, 1202},  {6, 8, 0, 0},      {6, 4, 1202, 1202},
                 {8, 1, 0, 0},      {9, 4, 0, 0},        {10, 8, 1213, 0},  {12, 1, 1213, 0},
                 {19, 8, 0, 1202},  {19, 3, 1202, 1202}, {26, 8, 0, 0},     {31, 4, 0, 0},
                 {32, 4, 1213, 0},  {33, 12, 0, 0},      {34, 8, 0, 0},     {35, 48, 0, 0},
                 {35, 40, 0, 1202}, {36, 12, 0, 0},      {37, 4, 0, 0},     {38, 4, 0, 0},
                 {39, 4, 0, 1213},  {40, 4, 1213, 1213}, {0, 4, 1213, 1213}};
    for (const auto& c : cases) {
        // Renewed for each case, since GetProp writes into it. Twelve words are 48 bytes, the
        // greatest length in the table.
        std::uint32_t value[12] = {1, 1};
        EXPECT_EQ(setting_.SetProp(c.id, value, c.length), c.set) << "set " << c.id << "/" << c.length;
        EXPECT_EQ(setting_.GetProp(c.id, value, c.length), c.get) << "get " << c.id << "/" << c.length;
    }
    EXPECT_EQ(setting_.SetProp(2, nullptr, 4), 1202u);
    EXPECT_EQ(setting_.SetProp(19, nullptr, 4), 1201u);
    // Property 32 accepts 5 although it refused the 1 of the table, and then reads back as 4.
    EXPECT_EQ(Set(32, 5), VC_OK);
    EXPECT_EQ(Get<std::uint32_t>(32), 4u);
}

TEST_F(Setting, TheViewSizeGivesTheFitFactor) {
    EXPECT_EQ(Set(6, SsSize{7680, 4800}), VC_OK);
    EXPECT_EQ(Get<double>(10), 1.0) << "no remote size yet";
    setting_.SetRemoteSize({1920, 1080});
    EXPECT_EQ(Set(6, SsSize{960, 1000}), VC_OK);
    EXPECT_EQ(Set(6, SsSize{0, 600}), 1202u);
    EXPECT_EQ(Set(6, SsSize{7681, 600}), 1202u);
    EXPECT_EQ(Get<SsSize>(6), (SsSize{960, 1000}));
    EXPECT_EQ(Get<double>(10), 0.5);
    EXPECT_EQ(Get<SsPaintInfo>(34).fScale, 0.5f);
}

TEST_F(Setting, TheDataCapabilitySetsBothBitRatesUnlessItHasNone) {
    ASSERT_EQ(Set(2, std::uint32_t{700}), VC_OK);
    EXPECT_EQ(Set(33, SsDataCapInfo{30, 0, 0}), VC_OK);
    EXPECT_EQ(Get<std::uint32_t>(2), 700u);
    // Still 1920: neither the 700 set through property 2 nor a capability without a bit rate
    // changes what this node offers as a decoder.
    EXPECT_EQ(setting_.GetDecoderInfoLocal().wMaxBitRate, 1920u);

    EXPECT_EQ(Set(33, SsDataCapInfo{30, 0x10000 + 900, 0}), VC_OK);
    EXPECT_EQ(Get<std::uint32_t>(2), 0x10000u + 900);
    // The offer's field has 16 bits, so 65536 + 900 is left as 900 there, while property 2 above
    // keeps the whole number.
    EXPECT_EQ(setting_.GetDecoderInfoLocal().wMaxBitRate, 900u);
    EXPECT_EQ(Get<SsDataCapInfo>(33).ulDecodeVerType, 30u);
}

TEST_F(Setting, RegionColoursAreChosenByTheirFirstWord) {
    for (const std::uint32_t region : {0, 1, 2})
        EXPECT_EQ(Set(36, SsRegionColor{region, 0, 10 + region}), VC_OK);
    EXPECT_EQ(Get(36, SsRegionColor{0}).dwClrref, 10u);
    EXPECT_EQ(Get(36, SsRegionColor{1}).dwClrref, 11u);
    // Setting region 2 was accepted, yet reading it returns success and leaves the buffer as it
    // was, so the caller's 77 comes back and not the 12 that was set.
    EXPECT_EQ(Get(36, SsRegionColor{2, 0, 77}).dwClrref, 77u);
}

// The remote bit rate of 4000 is lowered to 1920, and the unlimited frame size to 36864000, which
// is 7680 x 4800, with twice that per second.
TEST_F(Setting, TheAnswerIsCutDownToWhatThisNodeCanDo) {
    Consult({{.eType = SS_CODEC_RTP_SCC,
              .dwMFS = UINT32_MAX,
              .dwMMBPS = UINT32_MAX,
              .ucPT = 96,
              .ucNetworkFlag = 0xF3}},
            4000);
    SsEncodeParams params;
    ASSERT_EQ(setting_.GetEncodeParams(SS_CODEC_RTP_SCC, &params), VC_OK);
    EXPECT_EQ(params.dwBitRate, 1920u);
    EXPECT_EQ(Get<SsDataCapInfo>(33).ulMaxDecodeBitRate, 1920u);

    Consult({{.eType = SS_CODEC_RTP_H264_BP}});
    // The parameters are a copy: the second answer, which no longer has this codec, does not touch
    // them until they are fetched again below, when the entry is gone.
    EXPECT_EQ(params.stCodecInfo, (SsCodecInfo{.eType = SS_CODEC_RTP_SCC,
                                               .dwMFS = 36864000,
                                               .dwMMBPS = 2 * 36864000,
                                               .ucPT = 96,
                                               .ucNetworkFlag = 3}));
    setting_.GetEncodeParams(SS_CODEC_RTP_SCC, &params);
    EXPECT_FALSE(params.stCodecInfo);
}

TEST_F(Setting, TheFrameRateCeilingFollowsSizeAndPeers) {
    EXPECT_EQ(Ceiling(SS_CODEC_RTP_SCC, 0, 1080), 3u);
    EXPECT_EQ(Ceiling(SS_CODEC_TCP_1_0, 1920, 1080), 3u);
    EXPECT_EQ(Ceiling(SS_CODEC_RTP_H264_BP, 640, 480), 30u);
    EXPECT_EQ(Ceiling(SS_CODEC_RTP_H264_BP, 3840, 2160), 8u);

    Consult({{.eType = SS_CODEC_RTP_H264_HP, .dwMFS = 9000, .dwMMBPS = 8100 * 15},
             {.eType = SS_CODEC_RTP_SCC, .dwMFS = 0, .dwMMBPS = 5}});
    // 1920 x 1080 is 8100 macroblocks of 256 pixels, so the peer's 8100 * 15 per second allows 15
    // frames.
    EXPECT_EQ(Ceiling(SS_CODEC_RTP_H264_HP, 1920, 1080), 15u);
    EXPECT_EQ(Ceiling(SS_CODEC_RTP_H264_HP, 10, 10), 30u) << "less than one macroblock";
    EXPECT_EQ(Ceiling(SS_CODEC_RTP_SCC, 1920, 1080), 30u) << "a peer's zero is not divided by";
}

// The lower of the two rates counts, and 0 means that a side gives none: 700 and 800 go by 700, 0
// and 512 by 512. The rows share one object, so each has to overwrite both rates, zeros included.
TEST_F(Setting, TheFrameRateFollowsTheLowerBitRate) {
    const std::uint16_t cases[][3] = {{1920, 0, 30}, {1535, 0, 20}, {700, 800, 15},
                                      {0, 512, 10},  {900, 300, 3}, {0, 0, 30}};
    for (const auto& [own, remote, rate] : cases) {
        Set(2, std::uint32_t{own});
        Consult({}, remote);
        EXPECT_EQ(setting_.GetFrameRateByBitRate(), rate) << own << " and " << remote;
    }
}

}  // namespace
