#pragma once

#include "platform/video/picture/frame.h"

namespace video {

// From BGRX to I420 of the same, even size, only in these rows, whose bounds are even: BT.709 of limited
// range, each chroma sample the mean of its four pixels. That is what libswscale's area filter gives, to
// within a step of rounding, in a fraction of its time, for it has no fast way for this pair.
void ConvertBgrxToI420(const AVFrame& from, AVFrame& to, Rows rows);

}  // namespace video
