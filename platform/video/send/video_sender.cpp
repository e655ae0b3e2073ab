#include "platform/video/send/video_sender.h"

#include <algorithm>

#include "platform/video/core/log.h"
#include "platform/video/send/feedback_receiver.h"

namespace video {
namespace {

constexpr std::uint32_t kMinBitRate = 12;
constexpr std::uint32_t kMaxBitRate = 100'000;
constexpr std::uint32_t kMaxFrameRate = 240;

// The share of the bit rate that is the codec's; the rest is for headers and reports.
constexpr double kPayloadShare = 0.97;

bool IsValid(const QOR_V_EncoderParams& params) {
    return (params.codec == QOR_V_ENCODER_H264 || params.codec == QOR_V_ENCODER_H265_SCC) &&
           params.payload_type <= RtpHeader::kMaxPayloadType && IsValidSize(params.width, params.height) &&
           params.width % 2 == 0 && params.height % 2 == 0 && params.frame_rate > 0 &&
           params.frame_rate <= kMaxFrameRate && params.bit_rate > 0 &&
           params.packet_size >= Packetizer::kMinPacketSize;
}

}  // namespace

QOR_V_Result VideoSender::Connect(DecoderChannel* decoder) {
    const auto* feedback = dynamic_cast<FeedbackReceiver*>(decoder);
    if (decoder && !feedback) return QOR_V_ERR_HANDLE;
    const std::lock_guard lock(mutex_);
    audience_ = feedback ? feedback->audience() : std::make_shared<Audience>();
    audience_->SetStream(packetizer_.ssrc());
    return QOR_V_OK;
}

QOR_V_Result VideoSender::SetParams(const QOR_V_EncoderParams& params) {
    if (!IsValid(params)) return QOR_V_ERR_PARAM;
    const std::lock_guard lock(mutex_);
    if (params_ && (params.codec != params_->codec || SizeOf(params) != SizeOf(*params_))) End();
    params_ = params;
    schedule_.SetFrameRate(params.frame_rate);
    return QOR_V_OK;
}

void VideoSender::SetAdaptiveRate(const AdaptiveRate& rate) {
    const std::lock_guard lock(mutex_);
    adaptive_rate_ = rate;
}

VideoSender::AdaptiveRate VideoSender::adaptive_rate() const {
    const std::lock_guard lock(mutex_);
    return adaptive_rate_;
}

void VideoSender::SetRequestInterval(Milliseconds interval) {
    const std::lock_guard lock(mutex_);
    schedule_.SetRequestInterval(interval);
}

void VideoSender::ForceKeyFrame() {
    const std::lock_guard lock(mutex_);
    schedule_.ForceKeyFrame(Clock::now());
}

QOR_V_EncoderStatistics VideoSender::Statistics() {
    const std::lock_guard lock(mutex_);
    if (!params_) return {};
    const Time now = Clock::now();
    return {params_->width, params_->height, pictures_.PerSecond(now), bytes_.KbitPerSecond(now)};
}

QOR_V_Result VideoSender::Begin() {
    if (!params_) return QOR_V_ERR_STATE;
    packetizer_ = Packetizer();
    audience_->SetStream(packetizer_.ssrc());
    return PrepareEncoder() ? QOR_V_OK : QOR_V_ERR_CODEC;
}

void VideoSender::End() {
    encoder_.reset();
    input_.reset();
}

QOR_V_Result VideoSender::Consume(const QOR_V_Image& image) {
    const std::lock_guard lock(mutex_);
    if (!running_) return QOR_V_ERR_STATE;
    const Time now = Clock::now();
    if (!input_) input_.emplace(SizeOf(*params_));
    if (audience_->TakeKeyFrameRequest()) schedule_.RequestKeyFrame(now);
    return schedule_.OnInput(input_->Update(image), now) ? SendPicture(now) : QOR_V_OK;
}

void VideoSender::Tick(Time now) {
    audience_->ForgetSilent(now);
    if (audience_->TakeKeyFrameRequest()) schedule_.RequestKeyFrame(now);
    if (input_ && encoder_ && schedule_.IsDueWithoutInput(now)) SendPicture(now);

    // A report before the first picture would make the receivers ask for the key frame that is coming.
    if (packetizer_.has_sent() && (IsReportDue(now) || audience_->awaits_answer())) SendReport(Clock::now());
}

Codec VideoSender::codec() const {
    return params_->codec == QOR_V_ENCODER_H264 ? Codec::kH264 : Codec::kH265;
}

Budget VideoSender::AllowedBudget() const {
    std::uint32_t rate = audience_->RateLimit(rtcp_params_.tmmbr).value_or(params_->bit_rate);
    if (adaptive_rate_.enabled) {
        rate =
            std::min(std::max(rate, adaptive_rate_.bounds.min_bit_rate), adaptive_rate_.bounds.max_bit_rate);
    }
    rate = std::clamp(std::min(rate, params_->bit_rate), kMinBitRate, kMaxBitRate);
    const double payload_rate = rate * kPayloadShare;
    return {.per_nominal_second = static_cast<int>(payload_rate * kNominalFrameRate / params_->frame_rate),
            .burst = static_cast<int>(payload_rate)};
}

bool VideoSender::PrepareEncoder() {
    const Budget budget = AllowedBudget();
    if (encoder_ && budget == budget_) return true;
    budget_ = budget;
    VIDEO_INFO("encoding at up to " << budget.burst << " kbit/s");
    if (encoder_ && encoder_->SetBudget(budget)) return true;

    encoder_.reset();
    const auto open = codec() == Codec::kH264 ? OpenH264Encoder : OpenH265Encoder;
    encoder_ = open(SizeOf(*params_), budget);
    if (!encoder_) VIDEO_ERROR("no encoder for pictures of " << params_->width << " x " << params_->height);
    return encoder_ != nullptr;
}

QOR_V_Result VideoSender::SendPicture(Time now) {
    if (!input_->frame() || !PrepareEncoder()) return QOR_V_ERR_CODEC;
    const auto picture = encoder_->Encode(*input_->frame(), schedule_.IsKeyFrameDue(now));
    if (!picture) {
        VIDEO_ERROR("the encoder failed; the next picture gets a new one");
        encoder_.reset();
        return QOR_V_ERR_CODEC;
    }

    // This key frame also serves the requests that came while it was being made.
    if (picture->is_key_frame && audience_->TakeKeyFrameRequest()) schedule_.RequestKeyFrame(now);
    schedule_.OnSent(*picture, now);
    pictures_.Add(1, now);
    const Packetizer::Format format{codec(), static_cast<std::uint8_t>(params_->payload_type),
                                    params_->packet_size};
    packetizer_.Send(picture->bytes, now, format, [&](Bytes packet) {
        bytes_.Add(packet.size(), now);
        SendRtp(packet, picture->is_key_frame);
    });
    return QOR_V_OK;
}

void VideoSender::SendReport(Time now) {
    rtcp::Compound report = audience_->Answer(now);
    report.sender = packetizer_.InfoAt(now);
    SendRtcp(std::move(report), packetizer_.ssrc(), now);
}

}  // namespace video
