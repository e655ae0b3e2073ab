#include "media/capture/camera_cap.h"

#include <gmock/gmock.h>

#include <fstream>

#include "media/frame_data.h"
#include "platform/video/engine.h"
#include "tests/support/temp_dir.h"

namespace {
std::vector<std::string> machine_cameras;
std::vector<std::uint32_t> cameras_asked_for;
}  // namespace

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
        std::ofstream(film) << "YUV4MPEG2 W16 H16 F15:1 C420jpeg\nFRAME\n"
                            << std::string(16 * 16 * 3 / 2, '\x80');
    }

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
