/*
 * Runs an RTP video encoder and decoder against each other through a network held in memory,
 * checking pictures by likeness since the coding is lossy. Tick() encodes one picture, lets
 * Exchange() carry packets both ways, and pauses for a frame's time. Exchange() first hands the
 * sharer's packets to spoil, if one is set, and after delivery brings the viewer's RTCP back to
 * the encoder, which closes the loop for recovery and rate control. Pictures that come out are
 * added to shown, and the tests judge by its last entry or go through all of it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <thread>

#include "platform/video/capture.h"
#include "tests/media/codec/codec_rig.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"

namespace test {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;

constexpr int kWidth = 320;
constexpr int kHeight = 192;
constexpr double kSamePicture = 27;  // dB; two different screens score about 15

// A tick is one picture and a pause of 1/30 s. Counting them, not the time, allows for a loaded machine.
constexpr int kTicksInTwoSeconds = 60;

Picture Screen(int seed) {
    return Picture::Pattern(kWidth, kHeight, seed);
}

bool IsRtp(const Sent& sent) {
    return sent.type == SS_MSP_DATA_RTP;
}

// A sharer and a viewer, with a network between them that a test can spoil.
class VideoLink : public testing::TestWithParam<SsCodecType> {
protected:
    void SetUp() override {
        ASSERT_EQ(sharer.Init(), VC_OK);
        ASSERT_EQ(viewer.Init(), VC_OK);
    }

    // Carries what both sides have sent, and looks at the viewer's picture.
    void Exchange() {
        std::vector<Sent> packets = sharer.network.Take();
        if (spoil) spoil(packets);
        for (const Sent& packet : packets) {
            if (IsRtp(packet)) rtp_bytes += packet.bytes.size();
            // The result is ignored, because a spoiled packet may well be refused.
            viewer.Receive(packet);
        }
        for (const Sent& packet : viewer.network.Take()) {
            EXPECT_EQ(packet.type, SS_MSP_DATA_RTCP);
            sharer.encoder->DecodeRTCP(packet.bytes.data(), packet.bytes.size());
        }
        if (std::optional<Picture> picture = viewer.TakePicture()) shown.push_back(std::move(*picture));
    }

    void Tick(const Picture& screen, bool key = false) {
        EXPECT_EQ(sharer.Encode(screen, key), VC_OK);
        Exchange();
        std::this_thread::sleep_for(33ms);
    }

    bool Shows(const Picture& screen) const {
        return !shown.empty() && Psnr(shown.back(), screen) > kSamePicture;
    }

    bool ShowsWithinTwoSeconds(const Picture& screen) {
        // Stops at the first match, and sends nothing if the screen is already shown.
        for (int tick = 0; tick < kTicksInTwoSeconds && !Shows(screen); ++tick) {
            Tick(screen);
        }
        return Shows(screen);
    }

    // What half a second of noise costs, which no codec can bring under the limit for nothing.
    std::size_t BytesOfNoise() {
        rtp_bytes = 0;
        Picture noise = Screen(0);
        for (int tick = 0; tick < 15; ++tick) {
            // One value from 0 to 47 goes into all three colour bytes, so 47 gives 0x2F2F2F: dark
            // grey noise, drawn anew for each picture.
            std::generate(noise.pixels.begin(), noise.pixels.end(), [&] { return random() % 48 * 0x010101; });
            Tick(noise);
        }
        shown.clear();
        return rtp_bytes;
    }

    Sharer sharer{GetParam(), kWidth, kHeight};
    Viewer viewer{GetParam(), kWidth, kHeight};
    std::function<void(std::vector<Sent>&)> spoil;
    std::vector<Picture> shown;
    std::size_t rtp_bytes = 0;
    std::mt19937 random;
};

INSTANTIATE_TEST_SUITE_P(, VideoLink, testing::Values(SS_CODEC_RTP_SCC, SS_CODEC_RTP_H264_HP),
                         [](const auto& test) { return test.param == SS_CODEC_RTP_SCC ? "H265" : "H264"; });

TEST_P(VideoLink, PicturesArriveWithTheirMessagesCountsAndStatistics) {
    for (int seed = 0; seed < 4; ++seed) {
        Tick(Screen(seed));
        EXPECT_TRUE(Shows(Screen(seed))) << seed;
    }
    EXPECT_THAT(viewer.TakeMessages(),
                testing::UnorderedElementsAre(DECODE_MSG_TYPE_IDR_RECIEVE, DECODE_MSG_TYPE_IDR_DECODE,
                                              DECODE_MSG_TYPE_IDR_DECODE_SCREENSIZE));
    EXPECT_EQ(viewer.AnnouncedSize(), (SsSize{kWidth, kHeight}));
    Tick(Screen(3), /*key=*/true);
    EXPECT_THAT(viewer.TakeMessages(), ElementsAre(DECODE_MSG_TYPE_IDR_RECIEVE));

    const bool h264 = GetParam() == SS_CODEC_RTP_H264_HP;
    SsQosCodecInfo sent;
    SsQosCodecInfo received;
    ASSERT_EQ(sharer.encoder->GetEncQosStatistics(&sent), VC_OK);
    ASSERT_EQ(viewer.decoder->GetDecQosStatistics(&received), VC_OK);
    for (const SsQosCodecInfo* info : {&sent, &received}) {
        EXPECT_EQ(std::pair(info->dwWidth, info->dwHeight), std::pair(320u, 192u));
        EXPECT_EQ(info->dwCodecType, h264 ? SS_REPORTED_CODEC_H264 : SS_REPORTED_CODEC_SCC);
        EXPECT_EQ(info->bIsSender, info == &sent);
    }
    EXPECT_EQ(sharer.encoder->GetCounters().stFrames.dwSuccess, 5u);
    EXPECT_GE(sharer.encoder->GetCounters().stRtp.dwSuccess, 5u);
    EXPECT_GE(viewer.decoder->GetCounters().stFrames.dwSuccess, 5u);
    // Three bytes are fewer than the 12 of an RTP header.
    EXPECT_NE(viewer.Receive({.type = SS_MSP_DATA_RTP, .bytes = {1, 2, 3}}), VC_OK);
    EXPECT_EQ(viewer.decoder->GetCounters().stRtp.dwFailed, 1u);

    // Uninit() puts out the last decoded picture once more, here screen 3.
    EXPECT_EQ(viewer.decoder->Uninit(), VC_OK);
    EXPECT_GT(Psnr(viewer.TakePicture().value_or(Picture{}), Screen(3)), kSamePicture) << "published again";
}

TEST_P(VideoLink, TheRightPictureIsBackAfterLossReorderingAndRepeatsAndNoDamagedOneIsShown) {
    const std::function<void(std::vector<Sent>&)> faults[] = {
        [](auto& packets) { std::reverse(packets.begin(), packets.end()); },
        [](auto& packets) {
            // A copy, as inserting a vector's own range into it would invalidate the iterators.
            const auto again = packets;
            packets.insert(packets.end(), again.begin(), again.end());
        },
        [](auto& packets) { std::erase_if(packets, IsRtp); },
        [&](auto& packets) {
            // Each packet, RTCP included, is lost with a chance of about one in three, and the
            // rest are shuffled.
            std::erase_if(packets, [&](const Sent&) { return random() % 3 == 0; });
            std::shuffle(packets.begin(), packets.end(), random);
        },
    };
    std::vector<Picture> screens{Screen(0)};
    ASSERT_TRUE(ShowsWithinTwoSeconds(screens.back()));
    for (const auto& fault : faults) {
        spoil = fault;
        for (int tick = 0; tick < 3; ++tick) {
            // The number of screens so far is the next seed, so each tick sends a new one: three
            // for each of four faults make screens 1 to 12.
            Tick(screens.emplace_back(Screen(static_cast<int>(screens.size()))));
        }
        spoil = nullptr;
        EXPECT_TRUE(ShowsWithinTwoSeconds(screens.back())) << "fault " << &fault - faults;
    }
    // Covers the pictures shown while the faults lasted too, so a damaged one that was soon
    // replaced is still found.
    for (const Picture& picture : shown) {
        EXPECT_TRUE(std::any_of(screens.begin(), screens.end(),
                                [&](const Picture& screen) { return Psnr(picture, screen) > kSamePicture; }));
    }
}

TEST_P(VideoLink, AViewerThatJoinsOnAStillScreenGetsThePicture) {
    // The encoder goes through 60 ticks of one unchanged screen while everything is lost, so its
    // first key frame is long gone when the viewer starts afresh.
    spoil = [](auto& packets) { packets.clear(); };
    for (int tick = 0; tick < kTicksInTwoSeconds; ++tick) {
        Tick(Screen(0));
    }
    spoil = nullptr;
    ASSERT_EQ(viewer.Init(), VC_OK);
    EXPECT_TRUE(ShowsWithinTwoSeconds(Screen(0)));
}

TEST_P(VideoLink, AViewersTmmbrReachesTheHostAndLowersTheRate) {
    // Its result is dropped, so the measure below leaves out the start of the stream.
    BytesOfNoise();
    const std::size_t unlimited = BytesOfNoise();

    // The host's thread asks, and reads statistics, while this one encodes and decodes.
    const std::jthread host([&](std::stop_token stop) {
        // The viewer's limit has to travel back as RTCP. It is below the 1920 that the host keeps
        // setting on the sharer, and the lower one has to hold, as the rate checked at the end is
        // 200.
        EXPECT_EQ(viewer.decoder->SetRedistributedTmmbr(200), VC_OK);
        // Ends when host is destroyed: a jthread asks for a stop and joins, before the codecs that
        // it uses go away.
        for (SsQosCodecInfo info; !stop.stop_requested(); std::this_thread::sleep_for(10ms)) {
            EXPECT_EQ(sharer.encoder->SetRedistributedTmmbr(1920), VC_OK);
            EXPECT_EQ(sharer.encoder->GetEncQosStatistics(&info), VC_OK);
            EXPECT_EQ(viewer.decoder->GetDecQosStatistics(&info), VC_OK);
        }
    });
    EXPECT_TRUE(WaitUntil([&] { return BytesOfNoise() < unlimited / 4; }));
    EXPECT_EQ(Sharer::notified_rate, 200u);
}

TEST_P(VideoLink, APictureLargerThanTheSlotsIsDroppedAndAKeyFrameAskedFor) {
    // Two rows fewer than the 192 of the picture, so it does not fit a slot.
    Viewer small(GetParam(), kWidth, kHeight - 2);
    ASSERT_EQ(small.Init(), VC_OK);
    ASSERT_EQ(sharer.Encode(Screen(0)), VC_OK);
    for (const Sent& packet : sharer.network.Take()) {
        small.Receive(packet);
    }
    EXPECT_FALSE(small.TakePicture());
    EXPECT_THAT(small.TakeMessages(), Contains(DECODE_MSG_TYPE_IDR_REQUEST));
}

TEST_P(VideoLink, ACameraFeedsTheEncoderByItselfAndOutlivesIt) {
    const TempDir folder;
    QOR_V_CameraInfo device;
    folder.File("grey.y4m").copy(device.szCameraID, sizeof device.szCameraID - 1);
    // One frame of 320 * 192 * 3 / 2 = 92160 bytes: a full plane of luma and two quarter planes of
    // chroma, all 0x80.
    std::ofstream(device.szCameraID) << "YUV4MPEG2 W320 H192 F15:1 Ip A1:1 C420jpeg\nFRAME\n"
                                     << std::string(kWidth * kHeight * 3 / 2, '\x80');
    SsCameraCapInfo camera{.dwWidth = kWidth, .dwHeight = kHeight, .dwFrameRate = 15};
    const QOR_V_CaptureParams format{kWidth, kHeight, 15};
    // The test owns the capture, starts it before an encoder uses it and deletes it after both
    // encoders are gone.
    ASSERT_EQ(QOR_V_Capture_Create(&camera.hCapture, &device, 0), QOR_V_OK);
    ASSERT_EQ(QOR_V_Capture_SetParams(camera.hCapture, &format), QOR_V_OK);
    ASSERT_EQ(QOR_V_Capture_Start(camera.hCapture), QOR_V_OK);

    sharer.encoder.reset();
    for (const bool by_init_ex : {false, true}) {
        // Old packets and pictures go first, since the grey picture of the first round would
        // satisfy the second.
        sharer.network.Take();
        shown.clear();
        sharer.encoder = CSsEncoder::CreateCssEncoder(SS_CODEC_VERSION_ENGINE);
        if (by_init_ex) sharer.params.stCodecInfo = Offer(SS_CODEC_RTP_H265);
        ASSERT_EQ(by_init_ex ? sharer.encoder->InitEx(&camera, &sharer.params, &sharer.dispatcher)
                             : sharer.Init(&camera),
                  VC_OK);
        ASSERT_EQ(sharer.encoder->EncodeStart(), VC_OK);
        // Encode() is not called here: the frames come from the running capture.
        EXPECT_TRUE(WaitUntil([&] {
            Exchange();
            // Luma 128 in video range is (128 - 16) * 255 / 219 = 130, or 0x82, and chroma 128
            // adds no colour.
            return Shows(Picture::Solid(kWidth, kHeight, 0x828282));
        }));
        EXPECT_EQ(sharer.encoder->UninitEx(), VC_OK);
        sharer.encoder.reset();
    }
    EXPECT_EQ(QOR_V_Capture_Delete(camera.hCapture), QOR_V_OK);
}

}  // namespace
}  // namespace test
