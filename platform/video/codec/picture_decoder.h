#pragma once

#include <memory>

#include "platform/video/codec/libav.h"
#include "platform/video/codec/nal.h"

namespace video {

// Decodes on the caller's thread, and holds no picture back.
class PictureDecoder {
public:
    // Both are null when the codec is missing.
    static std::unique_ptr<PictureDecoder> ForStream(Codec codec, std::uint64_t max_pixels);
    static std::unique_ptr<PictureDecoder> ForCamera(const AVCodecParameters& parameters);

    explicit PictureDecoder(CodecContext context) : context_(std::move(context)) {}

    // False when the data is damaged. Otherwise picture() is what it gave, until the next call.
    bool Decode(Bytes data);

    // Null when it gave none.
    const AVFrame* picture() const { return frame_->data[0] ? frame_.get() : nullptr; }

private:
    static std::unique_ptr<PictureDecoder> Open(CodecContext context);

    CodecContext context_;
    Packet packet_{Allocated(av_packet_alloc())};
    Frame frame_{Allocated(av_frame_alloc())};
    Frame received_{Allocated(av_frame_alloc())};
};

}  // namespace video
