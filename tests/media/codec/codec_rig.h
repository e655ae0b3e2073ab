#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "media/codec/decoder.h"
#include "media/codec/encoder.h"
#include "media/frame_data.h"
#include "session/dispatcher.h"
#include "tests/support/fake_network.h"
#include "tests/support/picture.h"

namespace test {

// An entry as a node offers it, good for 30 pictures a second at 1080p.
SsCodecInfo Offer(SsCodecType type);

// What a role gives its codec: a frame buffer, and a dispatcher whose sends are recorded.
struct CodecOwner {
    CodecOwner(std::uint32_t width, std::uint32_t height);

    FakeNetwork network;
    CSsDispatcher dispatcher{&network};
    SsFrameBuffer::CSsFrameData frames;
};

// An encoder that is yet to be initialised, with parameters that a test may change first.
struct Sharer : CodecOwner {
    Sharer(SsCodecType type, std::uint32_t width, std::uint32_t height);

    SsErrorCode Init(const SsCameraCapInfo* camera = nullptr);
    SsErrorCode Encode(const Picture& picture, bool key = false, SsEncodeContent content = SS_CONTENT_LIVE);

    static inline std::atomic<std::uint32_t> notified_rate;  // the last TMMBR passed on for the host

    SsEncodeParams params;
    std::unique_ptr<CSsEncoder> encoder;
};

// A decoder that is yet to be initialised, likewise.
class Viewer : public CodecOwner {
public:
    Viewer(SsCodecType type, std::uint32_t width, std::uint32_t height);
    ~Viewer() { decoder.reset(); }

    SsErrorCode Init() { return decoder->Init(&params, &frames, &dispatcher); }

    // Takes what a sharer sent to the decoder, as the receive queue would.
    SsErrorCode Receive(const Sent& sent);

    // The picture that was published since the last call, if any.
    std::optional<Picture> TakePicture();

    std::vector<SsDecodeMsgType> TakeMessages();
    SsSize AnnouncedSize();

    SsDecodeParams params;
    std::unique_ptr<CSsDecoder> decoder;

private:
    static void OnMessage(std::uint64_t user, SsDecodeMsgType message, const void* data);

    std::mutex mutex_;  // guards the two below
    std::vector<SsDecodeMsgType> messages_;
    SsSize announced_size_;
};

}  // namespace test
