#include "tests/media/codec/codec_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "media/engine/qor_adapter.h"
#include "session/pdu_buffer.h"
#include "t120/communication/h/private_media.h"

namespace test {
namespace {

constexpr std::uint32_t kBitRate = 1920;

SsBmpData Shape(std::uint32_t width, std::uint32_t height) {
    return {.size = width * height * SS_BYTES_PER_PIXEL,
            .uiBitCount = SS_BIT_COUNT,
            .uiBmpWidth = width,
            .uiBmpHeight = height};
}

std::uint32_t Notify(std::uint32_t event, std::uint32_t sub_type, std::uint32_t, std::uint32_t rate,
                     const void*, std::uint32_t) {
    if (event == SS_NOTIFY_CLASS_ADJUST && sub_type == SS_ADJUST_BIT_RATE) Sharer::notified_rate = rate;
    return VC_OK;
}

}  // namespace

SsCodecInfo Offer(SsCodecType type) {
    const bool h264 = type == SS_CODEC_RTP_H264_BP || type == SS_CODEC_RTP_H264_HP;
    return {.eType = type,
            .dwMMBPS = 30u * (h264 ? 8100 : 1920 * 1088),
            .ucPT = static_cast<std::uint8_t>(h264 ? 107 : 124),
            .ucSecVersion = 4,
            .ucNetworkFlag = 15,
            .ucSVCLevel = 3,
            .ucHaqHeadID = 1};
}

CodecOwner::CodecOwner(std::uint32_t width, std::uint32_t height) {
    CSsQORAdapter::GetInstance().InitQOR(nullptr);
    const SsBmpData shape = Shape(width, height);
    EXPECT_EQ(frames.InitBuffer(nullptr, nullptr, &shape), VC_OK);
}

Sharer::Sharer(SsCodecType type, std::uint32_t width, std::uint32_t height)
    : CodecOwner(width, height),
      params{.stCodecInfo = Offer(type),
             .stArsInfo = {kBitRate, width, height, kBitRate, SS_MIN_BIT_RATE},
             .dwBitRate = kBitRate,
             .pfnAppCallback = Notify},
      encoder(CSsEncoder::CreateCssEncoder(SsCodecVersionOf(type))) {
    notified_rate = 0;
}

SsErrorCode Sharer::Init(const SsCameraCapInfo* camera) {
    return encoder->Init(camera, &params, &frames, &dispatcher, FakeNetwork::kNodeId);
}

SsErrorCode Sharer::Encode(const Picture& picture, bool key, SsEncodeContent content) {
    std::vector<Colour> pixels = picture.pixels;
    SsBmpData frame = Shape(picture.width, picture.height);
    frame.pBuffer = reinterpret_cast<std::uint8_t*>(pixels.data());
    return encoder->EncodeFrame(&frame, key, nullptr, nullptr, SS_ENCODE_QUALITY, content, params.dwDctSkip);
}

Viewer::Viewer(SsCodecType type, std::uint32_t width, std::uint32_t height)
    : CodecOwner(width, height),
      params{.dwWidth = width,
             .dwHeight = height,
             .dwBitCount = SS_BIT_COUNT,
             .aCodecInfo = {Offer(SS_CODEC_TCP_1_0), Offer(SS_CODEC_RTP_SCC), Offer(SS_CODEC_RTP_H264_HP),
                            Offer(SS_CODEC_RTP_H265)},
             .stArsInfo = {.dwBitRate = kBitRate, .dwMaxBitRate = kBitRate, .dwMinBitRate = SS_MIN_BIT_RATE}},
      decoder(CSsDecoder::CreateCssDecoder(SsCodecVersionOf(type))) {
    decoder->SetCallBack(reinterpret_cast<std::uintptr_t>(this), OnMessage);
}

SsErrorCode Viewer::Receive(const Sent& sent) {
    SsPduEntry entry{.bKey = sent.key, .eType = sent.type};
    std::span<const std::uint8_t> bytes = sent.bytes;
    CSsPrivateCodecMedia media;
    if (sent.route == Sent::kPrivateChannel) {
        EXPECT_EQ(media.DeserializeWithKey(sent.bytes.data(), sent.bytes.size(), sent.key), VC_OK);
        EXPECT_EQ(media.SrcID, FakeNetwork::kNodeId);
        bytes = media.m_ssPrivateCodecRect.GetFrame();
        entry.eType = SS_PDU_TYPE_SCREEN_FRAME;
        entry.dwFrameID = media.FrameID;
    }
    entry.dwSize = bytes.size();
    entry.pBuffer = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), entry.pBuffer.get());
    return decoder->DecodeFrame(&entry);
}

std::optional<Picture> Viewer::TakePicture() {
    if (!frames.WaitForFrame(0)) return std::nullopt;
    SsBmpData* frame = frames.GetFrameToHandle();
    Picture picture =
        Picture::FromBgrx(frame->pBuffer, frame->uiBmpWidth, frame->uiBmpHeight, frame->iLineOffset);
    frames.SetFrameHandled(frame);
    return picture;
}

std::vector<SsDecodeMsgType> Viewer::TakeMessages() {
    const std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

SsSize Viewer::AnnouncedSize() {
    const std::lock_guard lock(mutex_);
    return announced_size_;
}

void Viewer::OnMessage(std::uint64_t user, SsDecodeMsgType message, const void* data) {
    Viewer& viewer = *reinterpret_cast<Viewer*>(user);
    const std::lock_guard lock(viewer.mutex_);
    viewer.messages_.push_back(message);
    if (message == DECODE_MSG_TYPE_IDR_DECODE_SCREENSIZE)
        viewer.announced_size_ = *static_cast<const SsSize*>(data);
}

}  // namespace test
