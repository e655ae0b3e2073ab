#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include "platform/video/codec/nal.h"
#include "platform/video/picture/frame.h"

namespace video {

// The codecs count time in pictures. They are always told this rate, and a budget scaled to match, so that
// a change of the real rate needs no new stream.
inline constexpr int kNominalFrameRate = 30;

// The quantiser that pictures get when the budget allows; text at rest comes out above 40 dB at it.
inline constexpr int kSharpQuantiser = 19;

// A leaky bucket, in kbit.
struct Budget {
    int per_nominal_second = 0;
    int burst = 0;

    bool operator==(const Budget&) const = default;
};

struct CodedPicture {
    Bytes bytes;  // Annex B; valid until the next picture
    bool is_key_frame = false;
    double quantiser = 0;  // its mean
};

// One picture in, one picture out. Key frames come only first and on demand, with their parameter sets.
class PictureEncoder {
public:
    virtual ~PictureEncoder() = default;

    // The frame is I420 of the encoder's size.
    virtual std::optional<CodedPicture> Encode(AVFrame& frame, bool key_frame) = 0;

    // False when it takes a new encoder.
    virtual bool SetBudget(Budget budget) = 0;
};

// Null when the codec is missing or refuses the size.
std::unique_ptr<PictureEncoder> OpenH264Encoder(Size size, Budget budget);
std::unique_ptr<PictureEncoder> OpenH265Encoder(Size size, Budget budget);

// The threads that share one picture. At 1080p six save some milliseconds over four; more would cost more
// processor time than they save.
inline int EncoderThreadCount() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
}

}  // namespace video
