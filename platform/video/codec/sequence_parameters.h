#pragma once

#include <optional>

#include "platform/video/codec/nal.h"

namespace video {

// The width times the height, before cropping, in a sequence parameter set; nothing when it is garbled.
// libavcodec sizes tables by them before it checks its own limit, so the engine looks first.
std::optional<std::uint64_t> CodedPixels(Codec codec, Bytes nal_unit);

}  // namespace video
