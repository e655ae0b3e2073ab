#include "platform/video/codec/sharpening.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace video {
namespace {

// Luma error that still counts as sharp: text reads as the original above 40 dB.
constexpr double kSharpPsnr = 42;
const double kMaxMeanSquare = 255.0 * 255.0 / std::pow(10.0, kSharpPsnr / 10);

// A first guess at the cost of a block, of dense text coded sharp.
constexpr double kFirstBytesPerBlock = 512;
constexpr double kMinBytesPerBlock = 16;
// From one pass to the next the count of blocks at most grows by this factor.
constexpr std::size_t kGrowth = 2;

// A block coded sharp in this many passes is as close as the codec gets it; each pass from a sharper
// picture gets it closer. A change coded sharp gets as close at once.
constexpr int kSharpPasses = 2;

// A pass costs this much beyond its blocks: headers and the skips.
constexpr std::size_t kPassOverhead = 200;

int BlocksAcross(int length) {
    return (length + Sharpening::kBlockSide - 1) / Sharpening::kBlockSide;
}

struct Area {
    int x, y, width, height;
};

Area BlockArea(Size size, int columns, int index, int plane) {
    const int shift = plane == 0 ? 0 : 1;
    const int side = Sharpening::kBlockSide >> shift;
    const int x = index % columns * side, y = index / columns * side;
    const int width = size.width >> shift, height = size.height >> shift;
    return {x, y, std::min(side, width - x), std::min(side, height - y)};
}

const std::uint8_t* At(const std::uint8_t* plane, int stride, int x, int y) {
    return plane + static_cast<std::ptrdiff_t>(y) * stride + x;
}

bool IsSame(const AVFrame& a, const AVFrame& b, Size size, int columns, int index) {
    for (int plane = 0; plane < 3; ++plane) {
        const Area area = BlockArea(size, columns, index, plane);
        for (int y = area.y; y < area.y + area.height; ++y) {
            if (std::memcmp(At(a.data[plane], a.linesize[plane], area.x, y),
                            At(b.data[plane], b.linesize[plane], area.x, y),
                            static_cast<std::size_t>(area.width)) != 0) {
                return false;
            }
        }
    }
    return true;
}

// Between frames of the same size; `to` may have other strides.
void CopyPlanes(const std::uint8_t* const* from, const int* from_strides, Size size, AVFrame& to) {
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane == 0 ? 0 : 1;
        for (int y = 0; y < size.height >> shift; ++y) {
            std::memcpy(to.data[plane] + static_cast<std::ptrdiff_t>(y) * to.linesize[plane],
                        At(from[plane], from_strides[plane], 0, y),
                        static_cast<std::size_t>(size.width >> shift));
        }
    }
}

std::int64_t SquaredError(const AVFrame& source, const Reconstruction& shown, const Area& area) {
    std::int64_t sum = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::uint8_t* a = At(source.data[0], source.linesize[0], area.x, y);
        const std::uint8_t* b = At(shown.planes[0], shown.strides[0], area.x, y);
        int row = 0;
        for (int x = 0; x < area.width; ++x) {
            const int d = a[x] - b[x];
            row += d * d;
        }
        sum += row;
    }
    return sum;
}

}  // namespace

Sharpening::Sharpening(Size size)
    : size_(size),
      columns_(BlocksAcross(size.width)),
      blocks_(static_cast<std::size_t>(columns_) * BlocksAcross(size.height)),
      blurred_(static_cast<int>(blocks_.size())),
      bytes_per_block_(kFirstBytesPerBlock),
      last_count_(blocks_.size()),
      last_source_(AllocateFrame(size, AV_PIX_FMT_YUV420P)),
      input_(AllocateFrame(size, AV_PIX_FMT_YUV420P)) {
    for (int plane = 0; plane < 3; ++plane) {
        const int height = plane == 0 ? size.height : size.height / 2;
        std::memset(last_source_->data[plane], 0,
                    static_cast<std::size_t>(last_source_->linesize[plane]) * height);
    }
}

void Sharpening::OnCoded(const AVFrame& source, const Reconstruction& shown, bool pass, bool sharp,
                         std::size_t bytes) {
    shown_ = shown;
    // A pass that the budget forced above the sharp quantiser has skipped most of its blocks; its cost
    // says nothing of theirs.
    if (pass && sharp && !in_pass_.empty()) {
        const double spent = static_cast<double>(bytes > kPassOverhead ? bytes - kPassOverhead : 0);
        bytes_per_block_ = std::max(kMinBytesPerBlock, spent / static_cast<double>(in_pass_.size()));
        for (const int index : in_pass_)
            ++blocks_[index].sharp_passes;
    }
    in_pass_.clear();

    blurred_ = 0;
    for (int index = 0; index < static_cast<int>(blocks_.size()); ++index) {
        Block& block = blocks_[index];
        const Area area = BlockArea(size_, columns_, index, 0);
        const std::int64_t error = SquaredError(source, shown, area);
        // A picture coded anew, as a key frame is, may leave the block worse than it was.
        if (!pass) {
            if (!IsSame(source, *last_source_, size_, columns_, index)) {
                block.sharp_passes = sharp ? kSharpPasses : 0;
            } else if (error > block.error) {
                block.sharp_passes = 0;
            }
        }
        block.error = error;
        block.blurred = static_cast<double>(error) > kMaxMeanSquare * area.width * area.height &&
                        block.sharp_passes < kSharpPasses;
        blurred_ += block.blurred;
    }
    if (!pass) CopyPlanes(source.data, source.linesize, size_, *last_source_);
}

AVFrame& Sharpening::Pass(const AVFrame& source, std::size_t byte_budget) {
    CopyPlanes(shown_.planes, shown_.strides, size_, *input_);

    const double affordable =
        static_cast<double>(byte_budget > kPassOverhead ? byte_budget - kPassOverhead : 0);
    // Blocks that cost little so far may stand beside dearer ones: the count grows by steps.
    const auto count = std::clamp<std::size_t>(static_cast<std::size_t>(affordable / bytes_per_block_), 1,
                                               std::max<std::size_t>(1, kGrowth * last_count_));
    last_count_ = count;
    for (int index = 0; index < static_cast<int>(blocks_.size()) && in_pass_.size() < count; ++index) {
        if (!blocks_[index].blurred) continue;
        in_pass_.push_back(index);
        CopyBlock(source.data, source.linesize, index);
    }
    return *input_;
}

void Sharpening::CopyBlock(const std::uint8_t* const* from, const int* from_strides, int index) {
    for (int plane = 0; plane < 3; ++plane) {
        const Area area = BlockArea(size_, columns_, index, plane);
        for (int y = area.y; y < area.y + area.height; ++y) {
            std::memcpy(
                input_->data[plane] + static_cast<std::ptrdiff_t>(y) * input_->linesize[plane] + area.x,
                At(from[plane], from_strides[plane], area.x, y), static_cast<std::size_t>(area.width));
        }
    }
}

}  // namespace video
