#include "platform/video/rtp/depacketizer.h"

namespace video {
namespace {

constexpr std::size_t kMaxPictureBytes = 16 << 20;

}  // namespace

bool Depacketizer::Add(Codec codec, Bytes payload) {
    const NalFormat& format = FormatOf(codec);
    if (payload.empty()) return true;  // only padding
    if (payload.size() < format.header_size || picture_.size() > kMaxPictureBytes) return false;

    const std::uint8_t type = format.TypeOf(payload.front());
    if (type == format.fragment) return AddFragment(format, payload);
    if (in_fragments_ || type > format.aggregation) return false;
    if (type == format.aggregation) return AddAggregate(format, payload.subspan(format.header_size));
    BeginUnit(payload);
    return true;
}

void Depacketizer::Clear() {
    picture_.clear();
    in_fragments_ = false;
}

// Each unit follows its 16-bit length.
bool Depacketizer::AddAggregate(const NalFormat& format, Bytes units) {
    for (rtcp::Reader in(units); !in.empty();) {
        const Bytes unit = in.Take(in.Read<std::uint16_t>());
        if (unit.size() < format.header_size) return false;
        BeginUnit(unit);
    }
    return true;
}

bool Depacketizer::AddFragment(const NalFormat& format, Bytes payload) {
    rtcp::Reader in(payload);
    const Bytes header = in.Take(format.header_size);
    const auto flags_and_type = in.Read<std::uint8_t>();
    const bool first = flags_and_type & kFirstFragment;
    if (in.failed() || first == in_fragments_) return false;

    if (first) {
        BeginUnit(header);
        picture_[picture_.size() - header.size()] = format.WithType(header.front(), flags_and_type);
    }
    const Bytes data = in.unread();
    picture_.insert(picture_.end(), data.begin(), data.end());
    in_fragments_ = !(flags_and_type & kLastFragment);
    return true;
}

void Depacketizer::BeginUnit(Bytes bytes) {
    constexpr std::uint32_t kStartCode = 1;
    rtcp::Append(picture_, kStartCode);
    picture_.insert(picture_.end(), bytes.begin(), bytes.end());
}

}  // namespace video
