#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "platform/video/picture/frame.h"

namespace video {

using CodecContext = AvPtr<AVCodecContext, avcodec_free_context>;
using Packet = AvPtr<AVPacket, av_packet_free>;

// Null without a codec. It prints nothing: FFmpeg's log settings are the process's, and so the host's.
inline CodecContext NewCodecContext(const AVCodec* codec) {
    if (!codec) return nullptr;
    CodecContext context(Allocated(avcodec_alloc_context3(codec)));
    context->log_level_offset = AV_LOG_TRACE;
    return context;
}

}  // namespace video
