// The readers of what the media servers send. Each reads every input.

#include <cstdlib>
#include <utility>

#include "t120/communication/h/msp_signals.h"
#include "t120/communication/h/stream.h"
#include "t120/communication/h/top_ms_messages.h"

namespace {

void Read(CSsSignal&& signal, const std::uint8_t* data, std::size_t size) {
    signal.Deserialize(data, static_cast<std::uint16_t>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Read(CSsSignalShareState(), data, size);
    Read(CSsSignalShareStateCfm(), data, size);
    Read(CSsKeyFrameReq(), data, size);

    // Neither list may hold more than the bytes that came.
    constexpr std::size_t kCodecEntrySize = 19;
    SsDecodersInfo decoders;
    CSsSingnalConsulDecodersCfm answer;
    answer.Create(&decoders);
    Read(std::move(answer), data, size);
    if (decoders.aCodecInfo.size() * kCodecEntrySize > size) std::abort();

    CSsMsg2TopMS::ReadType(data, size);
    CSsFutureCapInd capabilities;
    if (capabilities.Deserialize(data, size) == VC_OK && !capabilities.GetCaps().empty()) {
        CSsStream written;
        capabilities.Serialize(written);
        if (written.GetLength() > size) std::abort();
    }
    return 0;
}
