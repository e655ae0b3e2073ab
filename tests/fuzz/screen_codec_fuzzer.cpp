#include <zstd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/screencodec/frame_format.h"
#include "platform/screencodec/screen_codec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two columns and three rows of tiles; the last of each is narrow.
constexpr std::uint32_t kWidth = screencodec::kTileWidth + 2;
constexpr std::uint32_t kHeight = 2 * screencodec::kTileHeight + 1;

AsPicture Describe(Bytes& pixels) {
    return {pixels.data(), kWidth * 4, kWidth, kHeight, 32};
}

Bytes MakeKeyFrame() {
    const std::unique_ptr<IAsEncoder, AsCodecDeleter> encoder(CreateAsEncoder(AS_CODEC_VERSION));
    Bytes pixels(kWidth * kHeight * 4);
    Bytes frame(pixels.size());
    const AsPicture picture = Describe(pixels);
    auto length = static_cast<std::uint32_t>(frame.size());
    encoder->Init(kWidth, kHeight, 32);
    encoder->Encode(&picture, 1, frame.data(), &length, nullptr, nullptr, 0);
    frame.resize(length);
    return frame;
}

void DecodeAfterKeyFrame(std::span<const std::uint8_t> frame) {
    static const Bytes key_frame = MakeKeyFrame();
    const std::unique_ptr<IAsDecoder, AsCodecDeleter> decoder(CreateAsDecoder(AS_CODEC_VERSION));
    Bytes pixels(kWidth * kHeight * 4);
    const AsPicture picture = Describe(pixels);
    decoder->Init(kWidth, kHeight, kWidth, kHeight, 32);
    if (decoder->Decode(key_frame.data(), key_frame.size(), &picture) != AS_OK) std::abort();

    const Bytes before = pixels;
    if (decoder->Decode(frame.data(), frame.size(), &picture) != AS_OK && pixels != before) std::abort();
}

}  // namespace

// The input is tried as a frame, and as a header with a payload that is compressed here: mutations would
// seldom get past zstd otherwise.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using screencodec::kHeaderSize;
    DecodeAfterKeyFrame({data, size});
    if (size < kHeaderSize) return 0;

    Bytes frame(kHeaderSize + ZSTD_compressBound(size));
    std::copy_n(data, kHeaderSize, frame.begin());
    frame.resize(kHeaderSize + ZSTD_compress(&frame[kHeaderSize], frame.size() - kHeaderSize,
                                             data + kHeaderSize, size - kHeaderSize, 1));
    DecodeAfterKeyFrame(frame);
    return 0;
}
