#pragma once

#include <memory>
#include <optional>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/video/codec/picture_decoder.h"
#include "platform/video/picture/scaler.h"
#include "platform/video/source/camera_list.h"

namespace video {

// An open camera, or a file that plays one.
class Camera {
public:
    using Input = AvPtr<AVFormatContext, avformat_close_input>;

    // Null, and traced, when it cannot be opened.
    static std::unique_ptr<Camera> Open(const CameraAddress& address, const QOR_V_CaptureParams& params);

    Camera(Input input, std::unique_ptr<PictureDecoder> decoder, bool is_file, Size size);

    // A device's newest picture or a file's next one, valid until the next call. It does not wait for one.
    std::optional<QOR_V_Image> Read();

private:
    bool ReadFromFile();
    bool ReadFromDevice();
    bool ReadPacket();
    bool Draw(const AVFrame& frame);

    Input input_;
    std::unique_ptr<PictureDecoder> decoder_;
    const bool is_file_;
    const Size size_;
    Packet packet_{Allocated(av_packet_alloc())};
    Scaler scaler_;
    std::vector<std::uint8_t> pixels_;
    bool lost_ = false;  // the device has gone, which is traced once
};

}  // namespace video
