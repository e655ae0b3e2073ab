#include "platform/video/codec/picture_decoder.h"

namespace video {

std::unique_ptr<PictureDecoder> PictureDecoder::ForStream(Codec codec, std::uint64_t max_pixels) {
    auto context =
        NewCodecContext(avcodec_find_decoder(codec == Codec::kH264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_HEVC));
    if (!context) return nullptr;
    context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    context->err_recognition = AV_EF_EXPLODE;
    // A second line of defence. libavcodec counts the padding of its rows, hence the margin.
    context->max_pixels = static_cast<std::int64_t>(2 * max_pixels);
    return Open(std::move(context));
}

std::unique_ptr<PictureDecoder> PictureDecoder::ForCamera(const AVCodecParameters& parameters) {
    auto context = NewCodecContext(avcodec_find_decoder(parameters.codec_id));
    if (!context || avcodec_parameters_to_context(context.get(), &parameters) < 0) return nullptr;
    return Open(std::move(context));
}

std::unique_ptr<PictureDecoder> PictureDecoder::Open(CodecContext context) {
    context->thread_count = 1;
    if (avcodec_open2(context.get(), nullptr, nullptr) < 0) return nullptr;
    return std::make_unique<PictureDecoder>(std::move(context));
}

bool PictureDecoder::Decode(Bytes data) {
    av_frame_unref(frame_.get());
    if (data.empty()) return false;  // an empty packet would end the stream

    // libavcodec copies data that it does not own into padded memory.
    packet_->data = const_cast<std::uint8_t*>(data.data());
    packet_->size = static_cast<int>(data.size());
    if (avcodec_send_packet(context_.get(), packet_.get()) < 0) return false;

    int result = 0;
    while ((result = avcodec_receive_frame(context_.get(), received_.get())) == 0) {
        std::swap(frame_, received_);
        if (frame_->decode_error_flags != 0 || (frame_->flags & AV_FRAME_FLAG_CORRUPT)) return false;
    }
    return result == AVERROR(EAGAIN);
}

}  // namespace video
