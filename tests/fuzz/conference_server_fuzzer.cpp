#include <algorithm>
#include <cstdlib>

#include "platform/conference/server/hub.h"

namespace {

using namespace conference;

// Whatever comes in, the server must send nothing that would make another node drop its connection.
void CheckPacket(const Packet& packet) {
    Bytes bytes = packet->bytes;
    const auto header = Take<Header>(bytes);
    if (header->length != bytes.size() || bytes.size() > MaxPayload(header->kind)) std::abort();
}

class Connection {
public:
    explicit Connection(Hub& hub) : hub_(hub), node_(hub.Add(CheckPacket)) {}
    ~Connection() { hub_.Remove(node_); }

    // False when the server would close it.
    bool Receive(Bytes bytes) {
        std::copy(bytes.begin(), bytes.end(), reader_.Room().begin());
        reader_.Commit(bytes.size());
        while (const auto frame = reader_.Next()) {
            if (!hub_.Handle(node_, *frame)) return false;
        }
        return !reader_.malformed();
    }

private:
    Hub& hub_;
    const std::uint32_t node_;
    FrameReader reader_;
};

}  // namespace

// The input is a row of reads, each a byte that picks one of three connections, a length byte and the data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Hub hub(size % 2 ? CodecOffer::kCommon : CodecOffer::kScreenOnly);
    std::optional<Connection> connections[3];
    for (Bytes input(data, size); input.size() >= 2;) {
        auto& connection = connections[*Take<std::uint8_t>(input) % std::size(connections)];
        const std::size_t claimed = *Take<std::uint8_t>(input);
        const Bytes bytes = input.first(std::min(claimed, input.size()));
        input = input.subspan(bytes.size());

        if (!connection) connection.emplace(hub);
        if (!connection->Receive(bytes)) connection.reset();
    }
    return 0;
}
