#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtcp/network_order.h"

// Compound RTCP packets (RFC 3550, 3611, 4585, 5104), as far as a video sender and its receivers need them.
namespace rtcp {

// Seconds since 1900 in 32.32 fixed point, and the middle 32 bits of that.
using NtpTime = std::uint64_t;
using CompactTime = std::uint32_t;

struct SenderInfo {
    NtpTime time = 0;
    std::uint32_t rtp_timestamp = 0;
    std::uint32_t packet_count = 0;
    std::uint32_t octet_count = 0;

    bool operator==(const SenderInfo&) const = default;
};

// Hands a time back to the one who sent it, who learns the round trip from it.
struct Echo {
    CompactTime time = 0;  // 0 when there is none
    CompactTime held_for = 0;

    bool operator==(const Echo&) const = default;
};

struct ReportBlock {
    std::uint32_t ssrc = 0;          // of the stream that it reports on
    std::uint8_t fraction_lost = 0;  // of 256, since the last report
    std::int32_t total_lost = 0;     // 24 bits on the wire
    std::uint32_t highest_sequence = 0;
    std::uint32_t jitter = 0;  // in RTP timestamp units
    Echo echo;

    bool operator==(const ReportBlock&) const = default;
};

struct ReceiverEcho {
    std::uint32_t ssrc = 0;
    Echo echo;

    bool operator==(const ReceiverEcho&) const = default;
};

struct RateLimit {
    std::uint32_t ssrc = 0;      // in a request the stream's; in a notification the requester's
    std::uint32_t bit_rate = 0;  // bit/s; the wire keeps its 17 leading bits
    std::uint16_t overhead = 0;  // bytes a packet, 9 bits

    bool operator==(const RateLimit&) const = default;
};

struct Compound {
    std::uint32_t ssrc = 0;                         // of whoever sends it
    std::optional<SenderInfo> sender;               // makes the report an SR, not an RR
    std::vector<ReportBlock> reports;               // at most 31 are written
    std::string cname;                              // SDES; written only
    std::optional<NtpTime> receiver_time;           // XR, receiver reference time
    std::vector<ReceiverEcho> receiver_echoes;      // XR, DLRR
    std::vector<std::uint32_t> key_frame_requests;  // the streams asked: written as PLI, read from FIR too
    std::vector<RateLimit> rate_requests;           // TMMBR
    std::vector<RateLimit> rate_notifications;      // TMMBN

    bool operator==(const Compound&) const = default;
};

std::vector<std::uint8_t> Build(const Compound& compound);

// Nothing when any part is malformed. Parts of other types are passed over, and no report has to come first.
std::optional<Compound> Parse(Bytes bytes);

}  // namespace rtcp
