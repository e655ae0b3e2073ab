#include <algorithm>
#include <string_view>

#include "platform/rtcp/compound.h"
#include "platform/rtcp/wire.h"

namespace rtcp {
namespace {

using Buffer = std::vector<std::uint8_t>;

constexpr std::uint8_t kCnameItem = 1;
constexpr std::size_t kMaxItemLength = 255;

// Parts and extended-report blocks share this shape: two bytes, a length in words, and the words.
void AppendSized(Buffer& out, std::uint8_t first, std::uint8_t second, const Buffer& body) {
    Append(out, first);
    Append(out, second);
    Append(out, static_cast<std::uint16_t>(body.size() / kWordSize));
    out.insert(out.end(), body.begin(), body.end());
}

void AppendPart(Buffer& out, PacketType type, std::size_t count, const Buffer& body) {
    AppendSized(out, static_cast<std::uint8_t>(kVersion2 | count), type, body);
}

void AppendWords(Buffer& out, std::initializer_list<std::uint32_t> words) {
    for (const std::uint32_t word : words) {
        Append(out, word);
    }
}

Buffer Words(std::initializer_list<std::uint32_t> words) {
    Buffer body;
    AppendWords(body, words);
    return body;
}

void AppendReport(Buffer& out, const Compound& compound) {
    Buffer body = Words({compound.ssrc});
    if (const auto& sender = compound.sender) {
        Append(body, sender->time);
        AppendWords(body, {sender->rtp_timestamp, sender->packet_count, sender->octet_count});
    }
    const std::size_t count = std::min<std::size_t>(compound.reports.size(), kCountMask);
    for (const ReportBlock& block : std::span(compound.reports).first(count)) {
        const std::uint32_t lost = std::clamp(block.total_lost, -kMaxTotalLost - 1, kMaxTotalLost);
        const std::uint32_t loss =
            std::uint32_t{block.fraction_lost} << kFractionShift | (lost & kTotalLostMask);
        AppendWords(body, {block.ssrc, loss, block.highest_sequence, block.jitter, block.echo.time,
                           block.echo.held_for});
    }
    AppendPart(out, compound.sender ? kSenderReport : kReceiverReport, count, body);
}

void AppendDescription(Buffer& out, const Compound& compound) {
    const auto name = std::string_view(compound.cname).substr(0, kMaxItemLength);
    if (name.empty()) return;
    Buffer body = Words({compound.ssrc});
    Append(body, kCnameItem);
    Append(body, static_cast<std::uint8_t>(name.size()));
    body.insert(body.end(), name.begin(), name.end());
    body.resize((body.size() / kWordSize + 1) * kWordSize);  // at least one zero ends the items
    AppendPart(out, kSourceDescription, 1, body);
}

void AppendExtendedReport(Buffer& out, const Compound& compound) {
    if (!compound.receiver_time && compound.receiver_echoes.empty()) return;
    Buffer body = Words({compound.ssrc});
    if (compound.receiver_time) {
        Buffer block;
        Append(block, *compound.receiver_time);
        AppendSized(body, kReceiverTimeBlock, 0, block);
    }
    if (!compound.receiver_echoes.empty()) {
        Buffer block;
        for (const ReceiverEcho& entry : compound.receiver_echoes) {
            AppendWords(block, {entry.ssrc, entry.echo.time, entry.echo.held_for});
        }
        AppendSized(body, kDlrrBlock, 0, block);
    }
    AppendPart(out, kExtendedReport, 0, body);
}

std::uint32_t RateWord(const RateLimit& limit) {
    std::uint32_t exponent = 0;
    while (limit.bit_rate >> exponent > kMantissaMask) {
        ++exponent;
    }
    const std::uint32_t mantissa = limit.bit_rate >> exponent;
    return exponent << kExponentShift | mantissa << kMantissaShift | (limit.overhead & kOverheadMask);
}

void AppendRateLimits(Buffer& out, std::uint32_t ssrc, std::uint8_t format,
                      const std::vector<RateLimit>& limits) {
    if (limits.empty()) return;
    Buffer body = Words({ssrc, 0});
    for (const RateLimit& limit : limits) {
        AppendWords(body, {limit.ssrc, RateWord(limit)});
    }
    AppendPart(out, kTransportFeedback, format, body);
}

}  // namespace

std::vector<std::uint8_t> Build(const Compound& compound) {
    Buffer out;
    AppendReport(out, compound);
    AppendDescription(out, compound);
    AppendExtendedReport(out, compound);
    for (const std::uint32_t stream : compound.key_frame_requests) {
        AppendPart(out, kPayloadFeedback, kPli, Words({compound.ssrc, stream}));
    }
    AppendRateLimits(out, compound.ssrc, kTmmbr, compound.rate_requests);
    AppendRateLimits(out, compound.ssrc, kTmmbn, compound.rate_notifications);
    return out;
}

}  // namespace rtcp
