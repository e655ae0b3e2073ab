#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/video/capture.h"

namespace video {

struct CameraAddress {
    std::string path;
    bool is_file = false;  // a .y4m file; otherwise a V4L2 device
};

// The V4L2 devices that capture video, in the order of their numbers.
std::vector<QOR_V_CameraInfo> ListCameras();

// Nothing unless the record names a V4L2 device or a regular .y4m file.
std::optional<CameraAddress> FindCamera(const QOR_V_CameraInfo& camera);

}  // namespace video
