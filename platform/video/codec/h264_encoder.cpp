extern "C" {
#include <libavutil/intreadwrite.h>
#include <libavutil/opt.h>
}

#include "platform/video/codec/libav.h"
#include "platform/video/codec/picture_encoder.h"

namespace video {
namespace {

constexpr int kBitsPerKbit = 1000;

// qcomp=1 turns the rate factor into a constant quantiser that only the budget raises.
constexpr const char* kTuning =
    "keyint=infinite:scenecut=0:aq-mode=0:psy=0:qcomp=1:ipratio=1:me=hex:force-cfr=1";

// Drives x264 through libavcodec. Open sets everything up once, Encode then sends a frame and
// takes its packet in the same call, and SetBudget may come between pictures. After a false from
// Open the object cannot encode, so OpenH264Encoder drops it.
class H264Encoder : public PictureEncoder {
public:
    bool Open(Size size, Budget budget) {
        context_ = NewCodecContext(avcodec_find_encoder_by_name("libx264"));
        if (!context_) return false;
        context_->width = size.width;
        context_->height = size.height;
        context_->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick is one picture, which is why Encode adds just 1 to the timestamp.
        context_->time_base = {1, kNominalFrameRate};
        context_->thread_type = FF_THREAD_SLICE;
        context_->thread_count = EncoderThreadCount();
        context_->colorspace = AVCOL_SPC_BT709;
        context_->color_primaries = AVCOL_PRI_BT709;
        context_->color_trc = AVCOL_TRC_IEC61966_2_1;
        context_->color_range = AVCOL_RANGE_MPEG;
        // This floor and the crf below are the same number, so a tight budget can push the
        // quantiser up but a generous one does not sink it lower.
        context_->qmin = kSharpQuantiser;
        // Comes before avcodec_open2, so that x264 starts with its rate limit in force.
        SetBudget(budget);

        void* options = context_->priv_data;
        av_opt_set(options, "preset", "superfast", 0);
        av_opt_set(options, "tune", "zerolatency", 0);
        av_opt_set(options, "profile", "baseline", 0);
        av_opt_set(options, "x264-params", kTuning, 0);
        av_opt_set_int(options, "forced-idr", 1, 0);
        av_opt_set_double(options, "crf", kSharpQuantiser, 0);
        return avcodec_open2(context_.get(), nullptr, nullptr) == 0;
    }

    std::optional<CodedPicture> Encode(AVFrame& frame, bool key_frame) override {
        frame.pts = next_pts_++;
        frame.pict_type = key_frame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        if (avcodec_send_frame(context_.get(), &frame) < 0) return std::nullopt;
        // With zerolatency x264 queues no pictures, so the packet of this frame is ready here.
        // Receiving reuses packet_, which ends the life of the bytes returned for the picture
        // before.
        if (avcodec_receive_packet(context_.get(), packet_.get()) < 0) return std::nullopt;

        // The side data begins with the picture's quality, a 32-bit little-endian number in lambda
        // units: 2242 / 118 gives a quantiser of 19. Without side data the quantiser is reported
        // as 0.
        const std::uint8_t* quality =
            av_packet_get_side_data(packet_.get(), AV_PKT_DATA_QUALITY_STATS, nullptr);
        return CodedPicture{.bytes = {packet_->data, static_cast<std::size_t>(packet_->size)},
                            .is_key_frame = (packet_->flags & AV_PKT_FLAG_KEY) != 0,
                            .quantiser = quality ? AV_RL32(quality) / double{FF_QP2LAMBDA} : 0};
    }

    // libavcodec passes the change on with the next picture.
    bool SetBudget(Budget budget) override {
        // Widened before the multiplication: 3,000,000 kbit are 3,000,000,000 bits, too many for
        // an int.
        context_->rc_max_rate = std::int64_t{budget.per_nominal_second} * kBitsPerKbit;
        context_->rc_buffer_size = budget.burst * kBitsPerKbit;
        return true;
    }

private:
    CodecContext context_;
    Packet packet_{Allocated(av_packet_alloc())};
    std::int64_t next_pts_ = 0;
};

}  // namespace

std::unique_ptr<PictureEncoder> OpenH264Encoder(Size size, Budget budget) {
    auto encoder = std::make_unique<H264Encoder>();
    if (!encoder->Open(size, budget)) return nullptr;
    return encoder;
}

}  // namespace video
