// Received key and mouse messages, through the players to what the injector would be given.
// The input is a run of messages, each behind one byte that holds its length.

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "interaction/control/player.h"

namespace {

class Checker final : public CSsPlayerCallback {
public:
    void OnControlCursorPlay(const SsControlMouseEvent& event) override {
        if (std::min(event.iX, event.iY) < 0 || std::max(event.iX, event.iY) > 0xFFFF) std::abort();
        ExpectNew(last_mouse_, event.ucSequence);
    }
    void OnControlKeyPlay(const SsControlKeyEvent& event) override { ExpectNew(last_key_, event.ucSequence); }

private:
    static void ExpectNew(std::optional<std::uint8_t>& last, std::uint8_t sequence) {
        if (last && static_cast<std::uint8_t>(sequence - *last - 1) >= 128) std::abort();
        last = sequence;
    }

    std::optional<std::uint8_t> last_mouse_;
    std::optional<std::uint8_t> last_key_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Checker checker;
    CSsControlCursorPlayer mouse;
    CSsControlKeyPlayer keys;
    mouse.Start(&checker);
    keys.Start(&checker);

    for (std::span rest(data, size); !rest.empty();) {
        const auto message = rest.subspan(1, std::min<std::size_t>(rest[0], rest.size() - 1));
        rest = rest.subspan(1 + message.size());
        if (CSsCoreKeyEventPDUSignal pdu; pdu.Deserialize(message.data(), message.size()) == VC_OK) {
            keys.FeedMessage(pdu);
        }
        if (CSsCoreMouseEventPDUSignal pdu; pdu.Deserialize(message.data(), message.size()) == VC_OK) {
            mouse.FeedMessage(pdu, 1.5, 4.0);
        }
    }
    return 0;
}
