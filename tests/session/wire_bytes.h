#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "session/dispatcher.h"
#include "tests/support/fake_network.h"

namespace test {

using Bytes = std::vector<std::uint8_t>;

// Pairs of hexadecimal digits; spaces only set the fields apart.
inline Bytes Hex(std::string text) {
    std::erase(text, ' ');
    Bytes bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(std::stoul(text.substr(2 * i, 2), nullptr, 16));
    }
    return bytes;
}

inline std::string Repeat(const std::string& text, int count) {
    return count == 0 ? "" : text + Repeat(text, count - 1);
}

// The bytes are gone when it returns, so a message that kept a pointer to them shows under a sanitizer.
template <class Message>
SsErrorCode Receive(Message& message, const std::string& hex) {
    const Bytes bytes = Hex(hex);
    return message.Deserialize(bytes.data(), static_cast<std::uint16_t>(bytes.size()));
}

template <class Message>
std::vector<Sent> Dispatched(Message& message) {
    FakeNetwork network;
    CSsDispatcher dispatcher(&network);
    return message.Dispatche(&dispatcher) == VC_OK ? network.Take() : std::vector<Sent>{};
}

inline void PrintTo(const Sent& sent, std::ostream* out) {
    *out << "route " << sent.route << " type " << +sent.type << " to " << sent.destination << " reliable "
         << sent.reliable << " priority " << sent.priority << " id " << sent.data_id << " key " << sent.key
         << ":";
    for (const int byte : sent.bytes) {
        *out << ' ' << std::hex << byte << std::dec;
    }
}

}  // namespace test
