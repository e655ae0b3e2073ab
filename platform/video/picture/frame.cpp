#include "platform/video/picture/frame.h"

#include <algorithm>

namespace video {

Placement Letterbox(Size picture, Size area) {
    const auto scaled = [](std::int64_t length, int to, int from) {
        return std::max(1, static_cast<int>((length * to + from / 2) / from));
    };
    Size size = area;
    if (std::int64_t{area.width} * picture.height > std::int64_t{picture.width} * area.height) {
        size.width = scaled(picture.width, area.height, picture.height);
    } else {
        size.height = scaled(picture.height, area.width, picture.width);
    }
    return {(area.width - size.width) / 2, (area.height - size.height) / 2, size};
}

bool IsValid(const QOR_V_Image& image) {
    return image.format == QOR_V_IMAGE_BGRX && image.pixels && IsValidSize(image.width, image.height) &&
           image.size >= SizeOf(image).bgrx_bytes();
}

QOR_V_Image ImageOf(const std::uint8_t* pixels, Size size) {
    return {.width = static_cast<std::uint32_t>(size.width),
            .height = static_cast<std::uint32_t>(size.height),
            .pixels = pixels,
            .size = static_cast<std::uint32_t>(size.bgrx_bytes())};
}

Frame AllocateFrame(Size size, AVPixelFormat format) {
    constexpr int kAlignment = 64;
    Frame frame(Allocated(av_frame_alloc()));
    frame->width = size.width;
    frame->height = size.height;
    frame->format = format;
    frame->colorspace = AVCOL_SPC_BT709;
    frame->color_range = AVCOL_RANGE_MPEG;
    if (av_frame_get_buffer(frame.get(), kAlignment) < 0) throw std::bad_alloc();
    return frame;
}

}  // namespace video
