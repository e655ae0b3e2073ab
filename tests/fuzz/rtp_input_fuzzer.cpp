// Received packets in a viewer's decoder channel, as records of a flag byte (1 for RTCP), a 16-bit length
// in network order and the packet. It must never write past the buffer that it is given, nor deliver a
// picture larger than it was told to take.

#include <cstdlib>
#include <vector>

#include "platform/video/decoder.h"
#include "platform/video/engine.h"

namespace {

constexpr std::uint32_t kMaxSide = 128;
constexpr std::uint32_t kH264PayloadType = 96;
constexpr std::uint32_t kH265PayloadType = 97;

struct Output {
    std::vector<std::uint8_t> buffer;
};

std::uint8_t* GiveBuffer(QOR_V_UserId user, std::uint32_t size) {
    auto& output = *reinterpret_cast<Output*>(static_cast<std::uintptr_t>(user));
    output.buffer.assign(size, 0);  // exactly as large as asked, so that the address checker sees overruns
    return output.buffer.data();
}

void TakePicture(QOR_V_UserId user, std::uint32_t, const QOR_V_Image* picture) {
    const auto& output = *reinterpret_cast<const Output*>(static_cast<std::uintptr_t>(user));
    if (!picture || picture->pixels != output.buffer.data() || picture->size > output.buffer.size() ||
        std::uint64_t{picture->width} * picture->height * 4 > output.buffer.size() ||
        std::uint64_t{picture->width} * picture->height > kMaxSide * kMaxSide) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = [] {
        const QOR_V_EngineParams engine;
        return QOR_V_Engine_Init(&engine) == QOR_V_OK;
    }();
    if (!started) std::abort();

    Output output;
    const auto user = reinterpret_cast<std::uintptr_t>(&output);
    QOR_V_Handle decoder = nullptr;
    if (QOR_V_Decoder_Create(&decoder, QOR_V_CHANNEL_NETWORK, QOR_V_CHANNEL_RTP_RTCP) != QOR_V_OK)
        std::abort();
    for (const auto& [codec, payload_type] : {std::pair{QOR_V_DECODER_H264, kH264PayloadType},
                                              std::pair{QOR_V_DECODER_H265_SCC, kH265PayloadType}}) {
        const QOR_V_DecoderParams params{
            .codec = codec, .payload_type = payload_type, .max_width = kMaxSide, .max_height = kMaxSide};
        QOR_V_Decoder_SetParams(decoder, &params);
    }
    QOR_V_Decoder_SetFirParams(decoder, true);
    QOR_V_Decoder_SetBufPtrCallback(decoder, user, GiveBuffer);
    QOR_V_DFX_SetHookCallback(decoder, user, QOR_V_HOOK_DECODED_PICTURE, TakePicture);
    QOR_V_Decoder_Start(decoder);

    for (std::size_t at = 0; at + 3 <= size;) {
        const bool is_rtcp = data[at] & 1;
        const std::size_t length = std::min<std::size_t>(data[at + 1] << 8 | data[at + 2], size - at - 3);
        // A copy of its own, so that a read past the packet shows.
        const std::vector<std::uint8_t> packet(data + at + 3, data + at + 3 + length);
        QOR_V_Decoder_InputPacket(decoder, packet.data(), static_cast<std::uint32_t>(packet.size()), is_rtcp);
        at += 3 + length;
    }
    QOR_V_Decoder_Delete(decoder);
    return 0;
}
