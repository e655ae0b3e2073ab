// Shares of a camera, which a .y4m file stands in for.

#include <fstream>

#include "tests/system/harness/system_test.h"

namespace test {
namespace {

using testing::HasSubstr;

constexpr Colour kRed = 0xFF0000;
constexpr Colour kBlue = 0x0000FF;
constexpr int kCodingNoise = 64;

// Of 16:9, as the camera is asked to film.
constexpr int kFilmWidth = 320;
constexpr int kFilmHeight = 180;

class CameraShare : public SystemTest {
protected:
    // One picture, red on the left and blue on the right, in studio-range BT.601.
    std::string Film() {
        std::string path = files_.File("camera.y4m");
        std::string luma, blue_difference, red_difference;
        for (int row = 0; row < kFilmHeight; ++row) {
            luma += std::string(kFilmWidth / 2, '\x51') + std::string(kFilmWidth / 2, '\x29');
        }
        for (int row = 0; row < kFilmHeight / 2; ++row) {
            blue_difference += std::string(kFilmWidth / 4, '\x5A') + std::string(kFilmWidth / 4, '\xF0');
            red_difference += std::string(kFilmWidth / 4, '\xF0') + std::string(kFilmWidth / 4, '\x6E');
        }
        std::ofstream(path) << "YUV4MPEG2 W" << kFilmWidth << " H" << kFilmHeight
                            << " F15:1 C420jpeg\nFRAME\n"
                            << luma << blue_difference << red_difference;
        return path;
    }

    // Red on the left and blue on the right, perhaps between black bars.
    static testing::AssertionResult ShowsTheFilm(const Picture& picture) {
        const int half = picture.width / 2;
        const int enough = half * picture.height / 2;
        const int red = picture.Crop({0, 0, half, picture.height}).Count(kRed, kCodingNoise);
        const int blue = picture.Crop({half, 0, half, picture.height}).Count(kBlue, kCodingNoise);
        return testing::AssertionResult(half > 0 && red >= enough && blue >= enough)
               << picture << " has " << red << " red pixels on the left and " << blue << " blue on the right";
    }
};

// With a window manager on the sharer's desktop, and without one.
class CameraPreview : public CameraShare, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(, CameraPreview, testing::Bool(), [](const testing::TestParamInfo<bool>& setting) {
    return setting.param ? "managed" : "bare";
});

TEST_P(CameraPreview, ReachesTheViewerAndThePreviewAndStartsAgain) {
    Serve(Codec::kVideo);
    HostProcess& viewer = View(NewDesktop());
    // With room for the frame that a window manager puts around the preview.
    HostProcess& sharer =
        Share(NewDesktop({.width = 800, .height = 600, .window_manager = GetParam()}), {"--camera", Film()});
    EXPECT_EQ(viewer.Await("viewing "), "1280x720");
    EXPECT_TRUE(viewer.Shows(ShowsTheFilm));
    EXPECT_TRUE(sharer.Shows(ShowsTheFilm, HostProcess::kPreview));

    sharer.Ask("stop", "stopped");
    viewer.Await("stopped");
    sharer.Ask("start", "sharing");
    EXPECT_EQ(viewer.Await("viewing "), "1280x720");
    EXPECT_TRUE(viewer.Shows(ShowsTheFilm));
    EXPECT_TRUE(sharer.Shows(ShowsTheFilm, HostProcess::kPreview));
}

// The screen codec carries only screens: the share would be announced and never show a picture.
TEST_F(CameraShare, DoesNotStartOverTheScreenCodec) {
    Serve(Codec::kScreen);
    HostProcess& viewer = View(NewDesktop());
    HostProcess& sharer = Launch({"share", "--socket", socket(), "--camera", Film()}, &NewDesktop());
    EXPECT_THAT(sharer.Await("error: "), HasSubstr("code 1213"));

    // Nothing was announced, and the token is free for a share of a screen.
    Share(NewDesktop());
    EXPECT_EQ(viewer.Await("viewing "), "640x480");
}

}  // namespace
}  // namespace test
