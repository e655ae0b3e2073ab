#include <algorithm>
#include <limits>

#include "platform/rtcp/compound.h"
#include "platform/rtcp/wire.h"

namespace rtcp {
namespace {

std::uint32_t ReadWord(Reader& in) {
    return in.Read<std::uint32_t>();
}

Echo ReadEcho(Reader& in) {
    return {ReadWord(in), ReadWord(in)};
}

void ReadReportBlocks(Reader& in, std::uint8_t count, Compound& out) {
    while (count-- > 0) {
        ReportBlock& block = out.reports.emplace_back();
        block.ssrc = ReadWord(in);
        const std::uint32_t loss = ReadWord(in);
        block.fraction_lost = static_cast<std::uint8_t>(loss >> kFractionShift);
        block.total_lost = static_cast<std::int32_t>(loss << 8) >> 8;
        block.highest_sequence = ReadWord(in);
        block.jitter = ReadWord(in);
        block.echo = ReadEcho(in);
    }
}

void ReadRateLimits(Reader& in, std::vector<RateLimit>& out) {
    constexpr std::uint32_t kRateBits = 32;
    while (!in.empty()) {
        RateLimit& limit = out.emplace_back();
        limit.ssrc = ReadWord(in);
        const std::uint32_t word = ReadWord(in);
        const std::uint64_t mantissa = word >> kMantissaShift & kMantissaMask;
        const std::uint64_t rate = mantissa << std::min(word >> kExponentShift, kRateBits);
        limit.bit_rate = std::min<std::uint64_t>(rate, std::numeric_limits<std::uint32_t>::max());
        limit.overhead = word & kOverheadMask;
    }
}

void ReadTransportFeedback(Reader& in, std::uint8_t format, Compound& out) {
    ReadWord(in);  // the entries name their own streams
    if (format == kTmmbr) ReadRateLimits(in, out.rate_requests);
    if (format == kTmmbn) ReadRateLimits(in, out.rate_notifications);
}

void ReadPayloadFeedback(Reader& in, std::uint8_t format, Compound& out) {
    const std::uint32_t stream = ReadWord(in);
    if (format == kPli) out.key_frame_requests.push_back(stream);
    while (format == kFir && !in.empty()) {
        out.key_frame_requests.push_back(ReadWord(in));
        ReadWord(in);  // the request's number
    }
}

bool ReadExtendedReport(Reader& in, Compound& out) {
    while (!in.empty()) {
        const auto type = in.Read<std::uint8_t>();
        in.Take(1);
        Reader block(in.Take(in.Read<std::uint16_t>() * kWordSize));
        if (type == kReceiverTimeBlock) out.receiver_time = block.Read<NtpTime>();
        while (type == kDlrrBlock && !block.empty()) {
            out.receiver_echoes.push_back({ReadWord(block), ReadEcho(block)});
        }
        if (block.failed()) return false;
    }
    return true;
}

bool ReadPart(std::uint8_t type, std::uint8_t count, Reader in, Compound& out) {
    const std::uint32_t ssrc = ReadWord(in);
    switch (type) {
        case kSenderReport:
            out.sender = {in.Read<NtpTime>(), ReadWord(in), ReadWord(in), ReadWord(in)};
            [[fallthrough]];
        case kReceiverReport:
            ReadReportBlocks(in, count, out);
            break;
        case kTransportFeedback:
            ReadTransportFeedback(in, count, out);
            break;
        case kPayloadFeedback:
            ReadPayloadFeedback(in, count, out);
            break;
        case kExtendedReport:
            if (!ReadExtendedReport(in, out)) return false;
            break;
        default:
            return true;
    }
    out.ssrc = ssrc;
    return !in.failed();
}

}  // namespace

std::optional<Compound> Parse(Bytes bytes) {
    Compound compound;
    Reader in(bytes);
    do {
        const auto first_byte = in.Read<std::uint8_t>();
        const auto type = in.Read<std::uint8_t>();
        Bytes body = in.Take(in.Read<std::uint16_t>() * kWordSize);
        if (in.failed() || !CheckVersionAndUnpad(first_byte, body)) return std::nullopt;
        if (!ReadPart(type, first_byte & kCountMask, Reader(body), compound)) return std::nullopt;
    } while (!in.empty());
    return compound;
}

}  // namespace rtcp
