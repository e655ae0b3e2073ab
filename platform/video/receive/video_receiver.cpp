#include "platform/video/receive/video_receiver.h"

#include <algorithm>

#include "platform/video/core/log.h"

namespace video {
namespace {

// Encoders pad a picture to whole blocks, the largest of which has this side.
std::uint64_t InWholeBlocks(std::uint32_t length) {
    constexpr std::uint64_t kBlockSide = 64;
    return (length + kBlockSide - 1) / kBlockSide * kBlockSide;
}

}  // namespace

QOR_V_Result VideoReceiver::SetParams(const QOR_V_DecoderParams& params) {
    if ((params.codec != QOR_V_DECODER_H264 && params.codec != QOR_V_DECODER_H265_SCC) ||
        params.payload_type > RtpHeader::kMaxPayloadType ||
        !IsValidSize(params.max_width, params.max_height)) {
        return QOR_V_ERR_PARAM;
    }
    const std::lock_guard lock(mutex_);
    formats_[static_cast<std::uint8_t>(params.payload_type)] = {
        params.codec == QOR_V_DECODER_H264 ? Codec::kH264 : Codec::kH265,
        InWholeBlocks(params.max_width) * InWholeBlocks(params.max_height)};
    return QOR_V_OK;
}

QOR_V_Result VideoReceiver::SetJitterBuffer(const QOR_V_JitterBufferParams& params) {
    if (params.min_delay > params.max_delay) return QOR_V_ERR_PARAM;
    const std::lock_guard lock(mutex_);
    reorder_wait_ = std::clamp(kReorderWait, Milliseconds(params.min_delay), Milliseconds(params.max_delay));
    return QOR_V_OK;
}

void VideoReceiver::SetBufferCallback(Callback<QOR_V_BufPtrCallback> callback) {
    const std::lock_guard lock(mutex_);
    buffer_callback_ = callback;
}

void VideoReceiver::EnableKeyFrameRequests(bool enabled) {
    const std::lock_guard lock(mutex_);
    requests_key_frames_ = enabled;
}

void VideoReceiver::End() {
    Follow(std::nullopt);
}

void VideoReceiver::Tick(Time now) {
    reorder_buffer_.GiveUpBefore(now - reorder_wait_);
}

QOR_V_Result VideoReceiver::OnRtp(Bytes bytes, Time now) {
    const auto packet = ParseRtp(bytes);
    if (!packet || !formats_.contains(packet->header.payload_type)) return QOR_V_ERR_PARAM;
    Follow(packet->header.ssrc);
    reception_->OnPacket(packet->header, bytes.size(), now);
    reorder_buffer_.Insert(*packet, now);
    return QOR_V_OK;
}

void VideoReceiver::OnRtcp(const rtcp::Compound& compound, Time now) {
    if (!compound.sender) return;
    Follow(compound.ssrc);
    reception_->OnSenderReport(compound, now);
    // Reports are all that comes from a sender whose picture stands still.
    if (!decoder_) AwaitKeyFrame();
}

void VideoReceiver::Follow(std::optional<std::uint32_t> ssrc) {
    if (ssrc == stream_) return;
    stream_ = ssrc;
    reception_->SetStream(ssrc);
    reorder_buffer_.Clear();
    depacketizer_.Clear();
    decoder_.reset();
}

// What follows a gap may be the tail of a picture. It is never decoded, as it cannot pass for a key frame
// unless the parameter sets, which come first, are in it.
void VideoReceiver::OnOrderedPacket(const RtpPacket& packet, bool after_gap) {
    if (after_gap) {
        depacketizer_.Clear();
        if (decoder_) AwaitKeyFrame();
    }
    const PayloadFormat& format = formats_.at(packet.header.payload_type);
    const bool fits = depacketizer_.Add(format.codec, packet.payload);
    if (fits && !packet.header.marker) return;
    if (!fits || !Decode(format, depacketizer_.picture())) AwaitKeyFrame();
    depacketizer_.Clear();
}

bool VideoReceiver::Decode(const PayloadFormat& format, Bytes picture) {
    const PictureFacts facts = Inspect(format.codec, picture);
    if (facts.announced_pixels > format.max_pixels) {
        VIDEO_WARNING("refused a stream of more than " << format.max_pixels << " pixels");
        return false;
    }
    if (!decoder_ || format != decoder_format_) {
        if (!facts.is_key_frame) return false;
        decoder_ = PictureDecoder::ForStream(format.codec, format.max_pixels);
        decoder_format_ = format;
        reception_->SetWantsKeyFrame(false);
    }
    if (facts.is_key_frame) Notify(QOR_V_MSG_IDR_RECIEVE);
    if (!decoder_ || !decoder_->Decode(picture)) {
        VIDEO_WARNING("a picture of " << picture.size() << " bytes could not be decoded");
        return false;
    }
    if (const AVFrame* frame = decoder_->picture()) Deliver(*frame);
    return true;
}

void VideoReceiver::Deliver(const AVFrame& frame) {
    if (!IsValidSize(frame.width, frame.height)) return;
    const Size size = SizeOf(frame);
    if (size != announced_size_) {
        announced_size_ = size;
        const QOR_V_PictureSize data{static_cast<std::uint16_t>(size.width),
                                     static_cast<std::uint16_t>(size.height)};
        Notify(QOR_V_MSG_DECODE_SIZE_CHANGED, &data);
    }

    std::uint8_t* pixels = buffer_callback_(static_cast<std::uint32_t>(size.bgrx_bytes()));
    if (!pixels || !scaler_.ConvertInto(frame, pixels, size, size.bgrx_stride())) return;
    const QOR_V_Image picture = ImageOf(pixels, size);
    const bool is_h264 = decoder_format_.codec == Codec::kH264;
    reception_->OnPicture(picture, is_h264 ? QOR_V_STREAM_H264 : QOR_V_STREAM_H265, Clock::now());
    Publish(picture);
}

void VideoReceiver::AwaitKeyFrame() {
    if (decoder_) VIDEO_INFO("the stream is damaged; waiting for a key frame");
    decoder_.reset();
    reception_->SetWantsKeyFrame(requests_key_frames_);
}

}  // namespace video
