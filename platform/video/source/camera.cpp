#include "platform/video/source/camera.h"

#include <dlfcn.h>

extern "C" {
#include <libavdevice/avdevice.h>
}

#include "platform/video/core/log.h"

namespace video {
namespace {

// libavdevice brings every sound and display library with it, which would cost each process that loads the
// engine time and memory. So it is loaded, for good, when the first device is opened.
const AVInputFormat* DeviceFormat() {
    static const AVInputFormat* const format = []() -> const AVInputFormat* {
        void* library = dlopen("libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR), RTLD_NOW);
        void* symbol = library ? dlsym(library, "avdevice_register_all") : nullptr;
        if (!symbol) return nullptr;
        reinterpret_cast<decltype(&avdevice_register_all)>(symbol)();
        return av_find_input_format("v4l2");
    }();
    return format;
}

// With the format given and files the only protocol, neither the path nor the content can open anything else.
Camera::Input OpenInput(const CameraAddress& address, const QOR_V_CaptureParams& params) {
    const AVInputFormat* format = address.is_file ? av_find_input_format("yuv4mpegpipe") : DeviceFormat();
    if (!format) return nullptr;
    AVFormatContext* context = Allocated(avformat_alloc_context());
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    if (!address.is_file) {
        context->flags |= AVFMT_FLAG_NONBLOCK;
        const std::string size = std::to_string(params.width) + "x" + std::to_string(params.height);
        av_dict_set(&options, "video_size", size.c_str(), 0);
    }
    const std::string url = address.is_file ? "file:" + address.path : address.path;
    avformat_open_input(&context, url.c_str(), format, &options);  // leaves null on failure
    av_dict_free(&options);
    return Camera::Input(context);
}

}  // namespace

std::unique_ptr<Camera> Camera::Open(const CameraAddress& address, const QOR_V_CaptureParams& params) {
    Input input = OpenInput(address, params);
    auto decoder =
        input && input->nb_streams == 1 ? PictureDecoder::ForCamera(*input->streams[0]->codecpar) : nullptr;
    if (!decoder) {
        VIDEO_ERROR("cannot open the camera " << address.path);
        return nullptr;
    }
    return std::make_unique<Camera>(std::move(input), std::move(decoder), address.is_file, SizeOf(params));
}

Camera::Camera(Input input, std::unique_ptr<PictureDecoder> decoder, bool is_file, Size size)
    : input_(std::move(input)),
      decoder_(std::move(decoder)),
      is_file_(is_file),
      size_(size),
      pixels_(size.bgrx_bytes()) {}

std::optional<QOR_V_Image> Camera::Read() {
    if (!(is_file_ ? ReadFromFile() : ReadFromDevice())) return std::nullopt;
    const bool decoded = decoder_->Decode({packet_->data, static_cast<std::size_t>(packet_->size)});
    av_packet_unref(packet_.get());  // a device gets its buffer back
    if (!decoded || !decoder_->picture() || !Draw(*decoder_->picture())) return std::nullopt;
    return ImageOf(pixels_.data(), size_);
}

bool Camera::ReadFromFile() {
    return ReadPacket() || (av_seek_frame(input_.get(), 0, 0, AVSEEK_FLAG_BACKWARD) >= 0 && ReadPacket());
}

bool Camera::ReadFromDevice() {
    constexpr int kMaxBacklog = 64;
    int count = 0;
    while (!lost_ && count < kMaxBacklog && ReadPacket()) {
        ++count;
    }
    return count > 0;
}

// Replaces packet_ only when there is a new one.
bool Camera::ReadPacket() {
    Packet next(Allocated(av_packet_alloc()));
    const int result = av_read_frame(input_.get(), next.get());
    if (result == AVERROR(ENODEV)) {
        lost_ = true;
        VIDEO_ERROR("the camera has been unplugged");
    }
    if (result >= 0) packet_ = std::move(next);
    return result >= 0;
}

bool Camera::Draw(const AVFrame& frame) {
    const Placement place = Letterbox(SizeOf(frame), size_);
    const std::size_t corner = place.y * size_.bgrx_stride() + std::size_t{kBytesPerPixel} * place.x;
    return scaler_.ConvertInto(frame, &pixels_[corner], place.size, size_.bgrx_stride());
}

}  // namespace video
