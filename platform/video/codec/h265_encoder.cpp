// x265 is called directly, because libavcodec cannot change the rate of a running H.265 stream.

#include <x265.h>

#include <mutex>
#include <string>
#include <utility>

#include "platform/video/codec/picture_encoder.h"

namespace video {
namespace {

constexpr std::pair<const char*, const char*> kTuning[] = {
    {"log-level", "none"},
    // Key frames only on demand, each complete in itself.
    {"keyint", "-1"},
    {"scenecut", "0"},
    {"open-gop", "0"},
    {"repeat-headers", "1"},
    {"info", "0"},
    {"vui-timing-info", "0"},
    // Text wants small blocks and a search that finds scrolling, and none of the tools made for film.
    {"min-cu-size", "8"},
    {"me", "hex"},
    {"aq-mode", "0"},
    {"psy-rd", "0"},
    // The rate factor becomes a constant quantiser that only the budget raises.
    {"qcomp", "1"},
    {"ipratio", "1"},
    {"colormatrix", "bt709"},
    {"colorprim", "bt709"},
    {"transfer", "iec61966-2-1"},
    {"range", "limited"},
};

constexpr int kBlockSide = 32;
constexpr int kSmallestBlockSide = 16;

class H265Encoder : public PictureEncoder {
public:
    bool Open(Size size, Budget budget) {
        if (x265_param_default_preset(params_.get(), "ultrafast", "zerolatency") != 0) return false;
        for (const auto& [name, value] : kTuning) {
            if (x265_param_parse(params_.get(), name, value) != 0) return false;
        }
        params_->sourceWidth = size.width;
        params_->sourceHeight = size.height;
        params_->maxCUSize = std::min(size.width, size.height) < kBlockSide ? kSmallestBlockSide : kBlockSide;
        params_->fpsNum = kNominalFrameRate;
        params_->fpsDenom = 1;
        params_->numaPools = thread_count_.c_str();
        params_->rc.rfConstant = kSharpQuantiser;
        params_->rc.qpMin = kSharpQuantiser;
        Store(budget);

        // Opening fills tables that all encoders of the process share.
        static std::mutex opening;
        const std::lock_guard lock(opening);
        encoder_.reset(x265_encoder_open(params_.get()));
        return encoder_ != nullptr;
    }

    std::optional<CodedPicture> Encode(AVFrame& frame, bool key_frame) override {
        x265_picture in;
        x265_picture out;
        x265_picture_init(params_.get(), &in);
        x265_picture_init(params_.get(), &out);
        std::copy_n(frame.data, std::size(in.planes), in.planes);
        std::copy_n(frame.linesize, std::size(in.stride), in.stride);
        in.pts = next_pts_++;
        in.sliceType = key_frame ? X265_TYPE_IDR : X265_TYPE_AUTO;

        x265_nal* units = nullptr;
        std::uint32_t count = 0;
        if (x265_encoder_encode(encoder_.get(), &units, &count, &in, &out) <= 0 || count == 0) {
            return std::nullopt;
        }
        const x265_nal& last = units[count - 1];  // the units lie one after another
        return CodedPicture{.bytes = {units[0].payload, last.payload + last.sizeBytes},
                            .is_key_frame = IS_X265_TYPE_I(out.sliceType),
                            .quantiser = out.frameData.qp};
    }

    // x265 accepts a new VBV on a running stream but goes on spending at the old rate, so a new budget
    // takes a new encoder, whose first picture is a key frame with its parameter sets.
    bool SetBudget(Budget) override { return false; }

private:
    void Store(Budget budget) {
        params_->rc.vbvMaxBitrate = budget.per_nominal_second;
        params_->rc.vbvBufferSize = budget.burst;
    }

    const std::string thread_count_ = std::to_string(EncoderThreadCount());
    std::unique_ptr<x265_param, void (*)(x265_param*)> params_{Allocated(x265_param_alloc()),
                                                               x265_param_free};
    std::unique_ptr<x265_encoder, void (*)(x265_encoder*)> encoder_{nullptr, x265_encoder_close};
    std::int64_t next_pts_ = 0;
};

}  // namespace

std::unique_ptr<PictureEncoder> OpenH265Encoder(Size size, Budget budget) {
    auto encoder = std::make_unique<H265Encoder>();
    if (!encoder->Open(size, budget)) return nullptr;
    return encoder;
}

}  // namespace video
