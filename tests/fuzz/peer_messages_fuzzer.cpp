// The readers of peer messages and screen-codec frames. Each reads every input, whatever its type byte.

#include <cstdlib>
#include <type_traits>
#include <vector>

#include "t120/communication/h/core_pdus.h"
#include "t120/communication/h/cursor_pdus.h"
#include "t120/communication/h/input_pdus.h"
#include "t120/communication/h/private_media.h"
#include "t120/communication/h/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the message's serialized bytes as a copy, so the result outlives the local stream that
// produced them.
template <class Message>
Bytes Write(Message& message) {
    CSsStream stream;
    // The choice is made at compile time, so a message type needs only the serializer of its own
    // branch.
    if constexpr (std::is_base_of_v<CSsSessionSignal, Message>) {
        message.HandleSerialize(stream);
    } else {
        message.Serialize(stream);
    }
    return {stream.GetBuffer(), stream.GetBuffer() + stream.GetLength()};
}

// What a reader accepts can be written, and reads back as the same message.
template <class Message>
void Check(const std::uint8_t* data, std::uint32_t size) {
    Message first;
    // Rejecting the input is a valid outcome; only accepted messages go on to the round trip.
    if (first.Deserialize(data, size) != VC_OK) return;
    // The reference is this first rewrite, not the input, so input bytes that the reader ignores
    // or normalises cause no mismatch.
    const Bytes written = Write(first);
    Message second;
    // The second write runs only if the reread succeeded, and comparing bytes spares the message
    // types an equality operator.
    if (second.Deserialize(written.data(), written.size()) != VC_OK || Write(second) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The result is dropped: this call only has to survive the input, even an empty one.
    CSsSessionSignal::ReadType(data, size);
    Check<CSsCoreCmdPDUSignal>(data, size);
    Check<CSsCoreKeyEventPDUSignal>(data, size);
    Check<CSsCoreKeyFramePDUSignal>(data, size);
    Check<CSsCoreMouseEventPDUSignal>(data, size);
    Check<CSsCoreUserDefinePDUSignal>(data, size);
    Check<CSsCoreUserJoinPDUSignal>(data, size);
    Check<CSsSharerCtrlCapPDUSignal>(data, size);
    Check<CSsSharerCursorBitmapPDUSignal>(data, size);
    Check<CSsSharerCursorMovePDUSignal>(data, size);
    Check<CSsPrivateCodecMedia>(data, size);
    return 0;
}
