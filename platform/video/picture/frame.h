#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

extern "C" {
#include <libavutil/frame.h>
}

#include "platform/video/types.h"

namespace video {

// Owns an FFmpeg object whose free function takes the address of the pointer.
template <auto Free>
struct AvDeleter {
    template <class T>
    void operator()(T* object) const {
        Free(&object);
    }
};
template <class T, auto Free>
using AvPtr = std::unique_ptr<T, AvDeleter<Free>>;

// FFmpeg's allocators report with null what the rest of the engine reports with an exception.
template <class T>
T* Allocated(T* object) {
    if (!object) throw std::bad_alloc();
    return object;
}

using Frame = AvPtr<AVFrame, av_frame_free>;

inline constexpr AVPixelFormat kBgrx = AV_PIX_FMT_BGRA;
inline constexpr int kBytesPerPixel = 4;
inline constexpr std::uint32_t kMaxSide = 16384;

struct Size {
    int width = 0;
    int height = 0;

    std::size_t bgrx_stride() const { return static_cast<std::size_t>(width) * kBytesPerPixel; }
    std::size_t bgrx_bytes() const { return bgrx_stride() * height; }
    bool operator==(const Size&) const = default;
};

// The rows from `first` up to, but without, `end`.
struct Rows {
    int first = 0;
    int end = 0;

    int count() const { return end - first; }
};

// A rectangle within a larger area; it may reach outside.
struct Placement {
    int x = 0;
    int y = 0;
    Size size;

    bool operator==(const Placement&) const = default;
};

// As large as fits into the area with its aspect ratio kept, and centred.
Placement Letterbox(Size picture, Size area);

// Anything with a width and a height that are known to be in range.
template <class Picture>
Size SizeOf(const Picture& picture) {
    return {static_cast<int>(picture.width), static_cast<int>(picture.height)};
}

inline bool IsValidSize(std::uint32_t width, std::uint32_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

bool IsValid(const QOR_V_Image& image);
QOR_V_Image ImageOf(const std::uint8_t* pixels, Size size);

// Its rows are aligned and padded, as libswscale's vector code expects. YUV is BT.709 of limited range.
Frame AllocateFrame(Size size, AVPixelFormat format);

inline std::uint8_t* RowOf(const AVFrame& frame, int y) {
    return frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0];
}

}  // namespace video
