#include "media/capture/camera_cap.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <fstream>

#include "media/frame_data.h"
#include "platform/video/engine.h"
#include "platform/video/render.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"
#include "tests/support/x_client.h"
#include "tests/support/xvfb.h"

namespace {
std::vector<std::string> machine_cameras;
std::vector<std::uint32_t> cameras_asked_for;
bool camera_refuses_to_stop = false;
}  // namespace

extern "C" QOR_V_Result __real_QOR_V_Capture_Stop(QOR_V_Handle capture);
extern "C" QOR_V_Result __wrap_QOR_V_Capture_Stop(QOR_V_Handle capture) {
    return camera_refuses_to_stop ? QOR_V_ERR_STATE : __real_QOR_V_Capture_Stop(capture);
}

extern "C" QOR_V_Result __wrap_QOR_V_Engine_EnumCamera(std::uint32_t index, QOR_V_CameraInfo* camera) {
    cameras_asked_for.push_back(index);
    if (index >= machine_cameras.size()) return QOR_V_ERR_DEVICE;
    *camera = {.index = index};
    machine_cameras[index].copy(camera->szCameraID, sizeof camera->szCameraID - 1);
    return QOR_V_OK;
}

namespace {

using testing::ElementsAre;

class CameraCap : public testing::Test {
protected:
    CameraCap() {
        const QOR_V_EngineParams params;
        QOR_V_Engine_Init(&params);
        machine_cameras.clear();
        cameras_asked_for.clear();
        camera_refuses_to_stop = false;
        std::ofstream(film) << "YUV4MPEG2 W16 H16 F15:1 C420jpeg\nFRAME\n"
                            << std::string(16 * 16 * 3 / 2, '\x80');
    }
    ~CameraCap() override { camera_refuses_to_stop = false; }

    SsErrorCode Start(const std::string& camera_id = "") {
        if (!camera_id.empty()) {
            SsCameraInfo choice;
            camera_id.copy(choice.szCameraID, sizeof choice.szCameraID);
            camera->SetCamera(choice);
        }
        camera->Init(5, &info, SS_SHARE_TYPE_CAMERA);
        buffer.InitBuffer(nullptr, nullptr, &info);
        return camera->StartCap(&buffer);
    }

    const test::TempDir folder;
    const std::string film = folder.File("grey.y4m");
    SsBmpData info;
    SsFrameBuffer::CSsFrameData buffer;
    std::unique_ptr<CSsCameraCap> camera = std::make_unique<CSsCameraCap>();
};

TEST_F(CameraCap, RunsStopsAndRunsAgain) {
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Start(film), VC_OK);
        const QOR_V_Handle handle = camera->GetCapHandle();
        EXPECT_EQ(camera->StartCap(&buffer), SS_ERR_ENGINE_STEP) << "it is open already";
        EXPECT_EQ(camera->SetCapFrameRate(30), VC_OK);
        EXPECT_EQ(camera->SetCapFrameRate(31), SS_ERR_ENGINE_VALUE);
        EXPECT_EQ(camera->Stop(), VC_OK);
        EXPECT_EQ(QOR_V_Capture_Stop(handle), QOR_V_ERR_HANDLE);
        EXPECT_EQ(camera->Stop(), SS_ERR_ENGINE_STEP);
    }
}

TEST_F(CameraCap, LeavesAWhitePictureEvenWhenItCannotOpen) {
    EXPECT_EQ(Start(std::string(sizeof SsCameraInfo::szCameraID, 'x')), SS_ERR_ENGINE_STEP);
    const SsBmpData* frame = buffer.GetFrameToHandle();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(std::count(frame->pBuffer, frame->pBuffer + frame->size, 0xFF), 1280 * 720 * 4);
}

TEST_F(CameraCap, WithoutAChoiceTriesCameraOneThenZeroAndRemembersOnlyThat) {
    EXPECT_EQ(Start(), SS_ERR_ENGINE_STEP);
    for (const std::size_t count : {2, 2, 1, 1}) {
        machine_cameras.assign(count, film);
        EXPECT_EQ(Start(), VC_OK);
        camera->Stop();
    }
    EXPECT_THAT(cameras_asked_for, ElementsAre(1, 0, 1, 1, 1, 0));
}

TEST_F(CameraCap, ClosesTheCameraWhenItGoes) {
    ASSERT_EQ(Start(film), VC_OK);
    const QOR_V_Handle handle = camera->GetCapHandle();
    camera.reset();
    EXPECT_EQ(QOR_V_Capture_Stop(handle), QOR_V_ERR_HANDLE);
}

TEST_F(CameraCap, ClosesTheCameraWhenItGoesAfterAFailedStartOrStop) {
    const std::string broken = folder.File("broken.y4m");
    std::ofstream(broken) << "not a film";
    EXPECT_EQ(Start(broken), QOR_V_ERR_DEVICE);
    QOR_V_Handle handle = camera->GetCapHandle();
    ASSERT_NE(handle, nullptr) << "it opens, and only its start fails";
    camera = std::make_unique<CSsCameraCap>();
    EXPECT_EQ(QOR_V_Capture_Stop(handle), QOR_V_ERR_HANDLE);

    ASSERT_EQ(Start(film), VC_OK);
    handle = camera->GetCapHandle();
    camera_refuses_to_stop = true;
    EXPECT_EQ(camera->Stop(), SS_ERR_ENGINE_STEP);
    EXPECT_EQ(camera->GetCapHandle(), handle) << "a failed stop leaves it open";
    camera.reset();
    camera_refuses_to_stop = false;
    EXPECT_EQ(QOR_V_Capture_Stop(handle), QOR_V_ERR_HANDLE);
}

TEST_F(CameraCap, OpensOnlyAVideoDeviceOrAY4mFile) {
    const std::string directory = folder.File("folder.y4m");
    const std::string fifo = folder.File("fifo.y4m");
    const std::string text = folder.File("film.txt");
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(text) << std::ifstream(film).rdbuf();
    for (const std::string& id :
         std::vector<std::string>{"file:" + film, "file://" + film, "http://localhost/grey.y4m", "pipe:0",
                                  directory, fifo, text, "/dev/null", folder.File("absent.y4m")}) {
        EXPECT_EQ(Start(id), SS_ERR_ENGINE_STEP) << id;
        EXPECT_EQ(camera->GetCapHandle(), nullptr) << id;
    }
}

// A picture that stays after the last one of the file would show as black for good.
TEST_F(CameraCap, PlaysAY4mFileOverAndOver) {
    const test::Xvfb xvfb;
    test::XClient client;
    const xcb_window_t window = client.CreateWindow({.bounds = {0, 0, 96, 96}, .colour = 0x0000FF});
    const std::string frame = "FRAME\n";
    const std::string chroma(2 * 8 * 8, '\x80');
    std::ofstream(film) << "YUV4MPEG2 W16 H16 F30:1 C420jpeg\n"
                        << frame << std::string(16 * 16, '\xFF') << chroma << frame
                        << std::string(16 * 16, '\x00') << chroma;
    const SsCapParam params{96, 96, 30};
    ASSERT_EQ(camera->CaptureSetParams(&params), VC_OK);
    ASSERT_EQ(Start(film), VC_OK);

    QOR_V_Handle render = nullptr;
    ASSERT_EQ(QOR_V_Render_Create(&render, window, QOR_V_RENDER_DEFAULT), QOR_V_OK);
    ASSERT_EQ(QOR_V_Render_AddStream(render, camera->GetCapHandle()), QOR_V_OK);
    ASSERT_EQ(QOR_V_Render_Start(render), QOR_V_OK);
    const auto shows = [&](test::Colour colour) {
        return test::WaitUntil([&] { return client.Read(window).Count(colour, 8) == 96 * 96; });
    };
    for (const test::Colour colour : {0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000}) {
        EXPECT_TRUE(shows(colour)) << std::hex << colour;
    }
    EXPECT_EQ(QOR_V_Render_Delete(render), QOR_V_OK);
}

TEST_F(CameraCap, TakesOnlyParametersInRange) {
    const SsCapParam odd{97, 1200, 1};
    EXPECT_EQ(camera->CaptureSetParams(&odd), VC_OK);
    for (const SsCapParam& bad : {SsCapParam{95, 720, 15},
                                  {1921, 720, 15},
                                  {640, 95, 15},
                                  {640, 1201, 15},
                                  {640, 480, 0},
                                  {640, 480, 31}}) {
        EXPECT_EQ(camera->CaptureSetParams(&bad), SS_ERR_ENGINE_VALUE);
    }
    EXPECT_EQ(camera->CaptureSetParams(nullptr), SS_ERR_ENGINE_STEP);
    camera->Init(0, &info, SS_SHARE_TYPE_CAMERA);
    EXPECT_EQ(info.uiBmpWidth, 96u);
    EXPECT_EQ(info.size, 97u * 4 * 1200);
}

}  // namespace
