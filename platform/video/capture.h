#pragma once

#include "platform/video/types.h"

// A capture is a source of pictures for encoder channels and renders: a camera, or the caller itself.

// Both texts are zero-terminated. The id is a V4L2 device ("/dev/video0") or the path of a ".y4m" file,
// which is played in a loop; nothing else is opened. With an empty id the camera is looked up by its name.
struct QOR_V_CameraInfo {
    char szCameraName[256] = {};
    char szCameraID[1024] = {};
    std::uint32_t index = 0;  // its place in the engine's list
};
static_assert(sizeof(QOR_V_CameraInfo) == 1284);

// What a camera delivers. A picture of another size is fitted into this one, with black bars.
struct QOR_V_CaptureParams {
    std::uint32_t width = 1280;
    std::uint32_t height = 720;
    std::uint32_t frame_rate = 15;
};

extern "C" {

// Describes the machine's camera number `index`, from 0. Past the last it fails and leaves `camera` as it
// is. It needs no QOR_V_Engine_Init, so a host can list the cameras with it.
QOR_V_Result QOR_V_Engine_EnumCamera(std::uint32_t index, QOR_V_CameraInfo* camera);

// With a null `camera` the pictures come from QOR_V_Capture_InputData. Fails for a camera that does not
// exist. No flags are defined.
QOR_V_Result QOR_V_Capture_Create(QOR_V_Handle* capture, const QOR_V_CameraInfo* camera, std::uint32_t flags);
QOR_V_Result QOR_V_Capture_Delete(QOR_V_Handle capture);

// A new frame rate holds at once, a new size from the next start.
QOR_V_Result QOR_V_Capture_SetParams(QOR_V_Handle capture, const QOR_V_CaptureParams* params);

QOR_V_Result QOR_V_Capture_Start(QOR_V_Handle capture);
QOR_V_Result QOR_V_Capture_Stop(QOR_V_Handle capture);

QOR_V_Result QOR_V_Capture_Connect(QOR_V_Handle capture, QOR_V_Handle encoder);
QOR_V_Result QOR_V_Capture_Disconnect(QOR_V_Handle capture, QOR_V_Handle encoder);

// Hands one picture to everything that is connected to a started capture. Its packets have been sent when
// the call returns; a picture that is the same as the one before it usually has none. An encoder scales a
// picture that is not of its own size.
QOR_V_Result QOR_V_Capture_InputData(QOR_V_Handle capture, const QOR_V_Image* image);
}
