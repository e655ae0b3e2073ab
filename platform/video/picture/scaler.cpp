#include "platform/video/picture/scaler.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/util/scope_exit.h"

namespace video {
namespace {

constexpr int kVectorBytes = 16;
constexpr int kPixelsPerStep = 16;
constexpr int kUnity = 1 << 16;  // of contrast and saturation

// Decoders name full-range YUV by formats that libswscale complains of.
AVPixelFormat WithoutRange(AVPixelFormat format) {
    switch (format) {
        case AV_PIX_FMT_YUVJ420P:
            return AV_PIX_FMT_YUV420P;
        case AV_PIX_FMT_YUVJ422P:
            return AV_PIX_FMT_YUV422P;
        case AV_PIX_FMT_YUVJ444P:
            return AV_PIX_FMT_YUV444P;
        default:
            return format;
    }
}

}  // namespace

void Scaler::FreeContext::operator()(SwsContext* context) const {
    sws_freeContext(context);
}

Scaler::Layout Scaler::LayoutOf(const AVFrame& frame) {
    const auto format = static_cast<AVPixelFormat>(frame.format);
    return {SizeOf(frame), WithoutRange(format), frame.colorspace,
            frame.color_range == AVCOL_RANGE_JPEG || WithoutRange(format) != format};
}

bool Scaler::Prepare(const Layout& from, const Layout& to) {
    if (from == from_ && to == to_) return context_ != nullptr;
    from_ = from;
    to_ = to;

    // Averaging takes each chroma sample from its own two rows alone, so bands join without a seam.
    // The fast bilinear filter is no choice: it blurs even at equal size.
    const int filter = from.size == to.size ? SWS_AREA : SWS_BILINEAR;
    const int chroma = from.format == to.format ? SWS_FULL_CHR_H_INP | SWS_FULL_CHR_H_INT : 0;
    context_.reset(sws_getContext(from.size.width, from.size.height, from.format, to.size.width,
                                  to.size.height, to.format, filter | chroma, nullptr, nullptr, nullptr));
    if (!context_) return false;
    const int* matrix = sws_getCoefficients(from.matrix);
    sws_setColorspaceDetails(context_.get(), matrix, from.full_range, matrix, to.full_range, 0, kUnity,
                             kUnity);
    return true;
}

bool Scaler::Run(const std::uint8_t* const* from, const int* from_strides, std::uint8_t* const* to,
                 const int* to_strides) {
    return sws_scale(context_.get(), from, from_strides, 0, from_.size.height, to, to_strides) > 0;
}

bool Scaler::Convert(const AVFrame& from, AVFrame& to) {
    if (!Prepare(LayoutOf(from), LayoutOf(to))) return false;
    return Run(from.data, from.linesize, to.data, to.linesize);
}

bool Scaler::ScaleRows(const AVFrame& from, AVFrame& to, Rows rows) {
    if (!Prepare(LayoutOf(from), LayoutOf(to))) return false;
    SwsContext* context = context_.get();
    const MC_Scope_Exit end([context] { sws_frame_end(context); });
    return sws_frame_start(context, &to, &from) >= 0 && sws_send_slice(context, 0, from.height) >= 0 &&
           sws_receive_slice(context, rows.first, rows.count()) >= 0;
}

bool Scaler::ConvertInto(const AVFrame& from, std::uint8_t* to, Size size, std::size_t stride) {
    const bool aligned = (reinterpret_cast<std::uintptr_t>(to) | stride) % kVectorBytes == 0;
    if (aligned && size.width % kPixelsPerStep == 0) {
        std::uint8_t* const target[4] = {to};
        const int strides[4] = {static_cast<int>(stride)};
        return Prepare(LayoutOf(from), {size, kBgrx}) && Run(from.data, from.linesize, target, strides);
    }

    if (!padded_ || SizeOf(*padded_) != size) padded_ = AllocateFrame(size, kBgrx);
    if (!Convert(from, *padded_)) return false;
    av_image_copy_plane(to, static_cast<int>(stride), padded_->data[0], padded_->linesize[0],
                        static_cast<int>(size.bgrx_stride()), size.height);
    return true;
}

}  // namespace video
