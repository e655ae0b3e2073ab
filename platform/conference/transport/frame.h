#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/conference/types.h"

// What travels between a node and the server, in both directions: frames of a 16-byte header and a
// payload, integers little-endian.

namespace conference {

using Bytes = std::span<const std::uint8_t>;

inline constexpr std::uint8_t kProtocolVersion = 1;

inline constexpr std::uint32_t kMediaServerNode = 0xFFFFFFFE;
inline constexpr std::uint8_t kPrivateChannel = 0xFF;
inline constexpr std::string_view kSessionKeyName = "/ScreenShare";
inline constexpr std::uint16_t kSessionKeyId = 1;

// Beside each kind: the fields that it uses. Towards the server `node` is a destination; from the server
// it is the source, which the server fills in itself.
enum class Kind : std::uint8_t {
    // To the server
    kHello,           // code: the protocol version. The first frame
    kJoinSession,     // id: any number, which kSessionOpened repeats
    kLeaveSession,    //
    kRequestToken,    //
    kReleaseToken,    //
    kRegisterKey,     // a _tag_reg_key_attr, then the key's name
    kRegisterObject,  // a _tag_reg_object, then its key's name
    kDeleteObject,    // the same

    // Both ways
    kSignal,       // code: the message type; a message to or from the media server
    kMedia,        // code: the _MSP_Data_Type; an RTP or RTCP packet
    kPeerData,     // node, code: the packet type, key; the data
    kChannelData,  // the same, on the private channel
    kEdit,         // id: the object; its content

    // To a node
    kWelcome,          // node, id: its user id; the conference id. The first frame
    kUserJoined,       // node, id: its user id
    kUserLeft,         // the same
    kSessionOpened,    // id; what follows belongs to the session that asked
    kJoinConfirmed,    //
    kRtpReady,         //
    kToken,            // node: the holder; the token indication
    kKeyConfirmed,     // code: the MC_Result, id: the key; as kRegisterKey
    kKeyAnnounced,     // id: the key; as kRegisterKey
    kObjectConfirmed,  // code: the MC_Result, id: the key; a _tag_reg_object
    kObjectAnnounced,  // id: the key; a _tag_reg_object
    kObjectDeleted,    // id: the object

    kLast = kObjectDeleted,
};

struct Header {
    Kind kind = Kind::kHello;
    std::uint8_t code = 0;
    std::uint8_t key = 0;
    std::uint8_t reserved = 0;
    std::uint32_t node = 0;
    std::uint32_t id = 0;
    std::uint32_t length = 0;  // of the payload
};

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(Header) == 16 && sizeof(_tag_reg_key_attr) == 12 && sizeof(_tag_reg_object) == 44);

// A received frame; the payload is borrowed.
struct Frame : Header {
    Bytes payload;
};

// A frame ready to be written. Every receiver of a relayed frame shares one.
struct PacketData {
    Kind kind;
    std::vector<std::uint8_t> bytes;
};
using Packet = std::shared_ptr<const PacketData>;

// The payload is `first`, then `second`; the header's length is filled in.
Packet Encode(Header header, Bytes first = {}, Bytes second = {});

std::size_t MaxPayload(Kind kind);

// Media is what a receiver that lags can do without: it asks for a key frame.
inline bool IsMedia(Kind kind) {
    return kind == Kind::kMedia || kind == Kind::kChannelData;
}

template <class Record>
Bytes BytesOf(const Record& record) {
    static_assert(std::has_unique_object_representations_v<Record>);
    return {reinterpret_cast<const std::uint8_t*>(&record), sizeof record};
}

inline Bytes BytesOfText(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view TextOf(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Takes a record off the front; nothing when the bytes are too few.
template <class Record>
std::optional<Record> Take(Bytes& bytes) {
    if (bytes.size() < sizeof(Record)) return std::nullopt;
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    bytes = bytes.subspan(sizeof record);
    return record;
}

// Also nothing when the name is not terminated.
std::optional<_tag_reg_object> TakeObject(Bytes& bytes);

// Cuts a stream into frames. Its buffer grows with the bytes that arrive, not with the lengths they claim.
class FrameReader {
public:
    // Where the next bytes go; never empty. It invalidates the frames returned so far.
    std::span<std::uint8_t> Room();
    void Commit(std::size_t count) { end_ += count; }

    // Nothing when more bytes are needed, or for good once the stream is malformed.
    std::optional<Frame> Next();
    bool malformed() const { return malformed_; }

private:
    std::vector<std::uint8_t> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool malformed_ = false;
};

}  // namespace conference
