#pragma once

#include <cstdint>
#include <vector>

#include "platform/video/picture/frame.h"

namespace video {

// The planes of the picture that a decoder shows, as an encoder reconstructs it: 8-bit I420.
struct Reconstruction {
    const std::uint8_t* planes[3] = {};
    int strides[3] = {};
};

// Brings a picture that stays the same to full sharpness a few blocks at a time. Coding the whole picture
// again at the quantiser that the budget allows takes many passes, each of which spends most of its bits on
// detail that the next one codes once more. Instead each pass shows the encoder what the decoder already
// has, with only as many blurred blocks taken from the real picture as one picture's budget pays for at the
// sharp quantiser; the rest costs nothing. Once no block is left blurred, a pass is a picture of skips.
class Sharpening {
public:
    static constexpr int kBlockSide = 32;

    explicit Sharpening(Size size);

    // After every coded picture. `source` is the real picture, `shown` what the decoder now has; `pass`
    // says whether the picture was the one that Pass gave, and `sharp` whether it was coded sharp.
    void OnCoded(const AVFrame& source, const Reconstruction& shown, bool pass, bool sharp,
                 std::size_t bytes);

    // Whether every block of the last picture is as sharp as the codec makes it.
    bool IsDone() const { return blurred_ == 0; }

    // The picture for the next pass over `source`, which is the one last coded: what the decoder shows,
    // with the next blurred blocks from `source` that fit into `byte_budget`.
    AVFrame& Pass(const AVFrame& source, std::size_t byte_budget);

private:
    struct Block {
        bool blurred = true;
        int sharp_passes = 0;    // since its picture last changed
        std::int64_t error = 0;  // squared, of luma
    };

    void CopyBlock(const std::uint8_t* const* from, const int* from_strides, int index);

    const Size size_;
    const int columns_;
    std::vector<Block> blocks_;
    int blurred_ = 0;
    std::vector<int> in_pass_;
    double bytes_per_block_;
    std::size_t last_count_;  // of blocks in a pass
    Frame last_source_;       // the picture before
    Frame input_;
    Reconstruction shown_;
};

}  // namespace video
