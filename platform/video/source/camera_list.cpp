#include "platform/video/source/camera_list.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>

namespace video {
namespace {

constexpr int kMaxDevices = 64;
constexpr unsigned kVideoDeviceMajor = 81;

// The text need not be terminated.
template <class Char, std::size_t N>
std::string TextOf(const Char (&text)[N]) {
    const auto* characters = reinterpret_cast<const char*>(text);
    return {characters, strnlen(characters, N)};
}

// Nothing for a device that cannot be opened or captures no video, such as a camera's metadata node.
std::optional<std::string> CaptureDeviceName(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    v4l2_capability device{};
    const bool answered = ioctl(fd, VIDIOC_QUERYCAP, &device) == 0;
    close(fd);
    const auto abilities =
        device.capabilities & V4L2_CAP_DEVICE_CAPS ? device.device_caps : device.capabilities;
    if (!answered || !(abilities & V4L2_CAP_VIDEO_CAPTURE)) return std::nullopt;
    return TextOf(device.card);
}

std::string PathOf(const QOR_V_CameraInfo& camera) {
    if (camera.szCameraID[0] != '\0') return TextOf(camera.szCameraID);
    for (const QOR_V_CameraInfo& listed : ListCameras()) {
        if (TextOf(listed.szCameraName) == TextOf(camera.szCameraName)) return TextOf(listed.szCameraID);
    }
    return {};
}

}  // namespace

std::vector<QOR_V_CameraInfo> ListCameras() {
    std::vector<QOR_V_CameraInfo> cameras;
    for (int number = 0; number < kMaxDevices; ++number) {
        const std::string path = "/dev/video" + std::to_string(number);
        const auto name = CaptureDeviceName(path);
        if (!name) continue;
        QOR_V_CameraInfo camera{.index = static_cast<std::uint32_t>(cameras.size())};
        name->copy(camera.szCameraName, sizeof camera.szCameraName - 1);
        path.copy(camera.szCameraID, sizeof camera.szCameraID - 1);
        cameras.push_back(camera);
    }
    return cameras;
}

std::optional<CameraAddress> FindCamera(const QOR_V_CameraInfo& camera) {
    const std::string path = PathOf(camera);
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    if (S_ISREG(status.st_mode) && path.ends_with(".y4m")) return CameraAddress{path, true};
    if (S_ISCHR(status.st_mode) && major(status.st_rdev) == kVideoDeviceMajor)
        return CameraAddress{path, false};
    return std::nullopt;
}

}  // namespace video
