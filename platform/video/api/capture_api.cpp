#include <cstring>
#include <string>

#include "platform/video/api/handles.h"
#include "platform/video/capture.h"
#include "platform/video/send/video_sender.h"
#include "platform/video/source/capture.h"

using namespace video;

QOR_V_Result QOR_V_Engine_EnumCamera(std::uint32_t index, QOR_V_CameraInfo* camera) {
    if (!camera) return QOR_V_ERR_PARAM;
    return Guarded([&] {
        const std::vector<QOR_V_CameraInfo> cameras = ListCameras();
        if (index >= cameras.size()) return QOR_V_ERR_DEVICE;
        *camera = cameras[index];
        return QOR_V_OK;
    });
}

QOR_V_Result QOR_V_Capture_Create(QOR_V_Handle* capture, const QOR_V_CameraInfo* camera,
                                  std::uint32_t /*flags*/) {
    return Create(capture, [camera]() -> std::shared_ptr<Capture> {
        const auto address = camera ? FindCamera(*camera) : std::nullopt;
        if (camera && !address) {
            const std::string id(camera->szCameraID, strnlen(camera->szCameraID, sizeof camera->szCameraID));
            VIDEO_WARNING("\"" << id << "\" is neither a camera nor a .y4m file");
            return nullptr;
        }
        return std::make_shared<Capture>(address);
    });
}

QOR_V_Result QOR_V_Capture_Delete(QOR_V_Handle capture) {
    return Delete<Capture>(capture);
}

QOR_V_Result QOR_V_Capture_SetParams(QOR_V_Handle capture, const QOR_V_CaptureParams* params) {
    return CallWith<Capture>(capture, &Capture::SetParams, params);
}

QOR_V_Result QOR_V_Capture_Start(QOR_V_Handle capture) {
    return Call<Capture>(capture, &Object::Start);
}

QOR_V_Result QOR_V_Capture_Stop(QOR_V_Handle capture) {
    return Call<Capture>(capture, &Object::Stop);
}

QOR_V_Result QOR_V_Capture_Connect(QOR_V_Handle capture, QOR_V_Handle encoder) {
    const auto sender = Find<VideoSender>(encoder);
    return sender ? Call<Capture>(capture, &Capture::Connect, sender) : QOR_V_ERR_HANDLE;
}

QOR_V_Result QOR_V_Capture_Disconnect(QOR_V_Handle capture, QOR_V_Handle encoder) {
    const auto sender = Find<VideoSender>(encoder);
    return sender ? Call<Capture>(capture, &Capture::Disconnect, *sender) : QOR_V_ERR_HANDLE;
}

QOR_V_Result QOR_V_Capture_InputData(QOR_V_Handle capture, const QOR_V_Image* image) {
    return CallWith<Capture>(capture, &Capture::Input, image);
}
