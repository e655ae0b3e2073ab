#include "platform/video/rtp/packetizer.h"

#include <algorithm>

#include "platform/video/rtp/timing.h"

namespace video {

Packetizer::Packetizer()
    : header_{.sequence = static_cast<std::uint16_t>(RandomWord()), .ssrc = RandomWord()},
      timestamp_offset_(RandomWord()) {}

void Packetizer::Send(Bytes picture, Time taken, const Format& format, const Output& output) {
    header_.payload_type = format.payload_type;
    header_.timestamp = RtpTicks(taken) + timestamp_offset_;
    const std::vector<Bytes> units = SplitNalUnits(picture);
    for (const Bytes& unit : units) {
        const bool ends_picture = &unit == &units.back();
        if (RtpHeader::kSize + unit.size() <= format.packet_size) {
            SendPacket({}, unit, ends_picture, output);
        } else {
            SendFragments(unit, ends_picture, format, output);
        }
    }
}

rtcp::SenderInfo Packetizer::InfoAt(Time now) const {
    return {NtpTimeOf(now), RtpTicks(now) + timestamp_offset_, packet_count_, octet_count_};
}

void Packetizer::SendFragments(Bytes unit, bool ends_picture, const Format& format, const Output& output) {
    const NalFormat& nal = FormatOf(format.codec);
    const std::uint8_t type = nal.TypeOf(unit.front());
    const Bytes header = unit.first(nal.header_size);
    std::vector<std::uint8_t> prefix(header.begin(), header.end());
    prefix.front() = nal.WithType(unit.front(), nal.fragment);
    prefix.push_back(type | kFirstFragment);

    const std::size_t room = format.packet_size - RtpHeader::kSize - prefix.size();
    for (rtcp::Reader rest(unit.subspan(nal.header_size)); !rest.empty(); prefix.back() = type) {
        const Bytes fragment = rest.Take(std::min(room, rest.unread().size()));
        if (rest.empty()) prefix.back() |= kLastFragment;
        SendPacket(prefix, fragment, ends_picture && rest.empty(), output);
    }
}

void Packetizer::SendPacket(Bytes prefix, Bytes data, bool ends_picture, const Output& output) {
    header_.marker = ends_picture;
    packet_.clear();
    AppendRtpHeader(packet_, header_);
    packet_.insert(packet_.end(), prefix.begin(), prefix.end());
    packet_.insert(packet_.end(), data.begin(), data.end());
    ++header_.sequence;
    ++packet_count_;
    octet_count_ += prefix.size() + data.size();
    output(packet_);
}

}  // namespace video
