/*
 * Cuts Annex B byte streams into NAL units and tells from their types whether a picture stands on
 * its own and how large it claims to be. What differs between the codecs is kept in a table of
 * header layout and type numbers, which FormatOf picks, so the loops are written once. Inspect
 * works on the units from SplitNalUnits, which are views into the caller's bytes and must not
 * outlive them.
 */
#include "platform/video/codec/nal.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/video/codec/sequence_parameters.h"

namespace video {
namespace {

// A first byte of 0x67 gives 0x67 & 0x1F = 7, a sequence parameter set.
constexpr NalFormat kH264Format{.header_size = 1,
                                .type_shift = 0,
                                .type_mask = 0x1F,
                                .sequence_parameters = 7,
                                .first_key_slice = 5,
                                .last_key_slice = 5,
                                .aggregation = 24,
                                .fragment = 28};

// The type sits above one bit of the layer id: 0x42 >> 1 & 0x3F = 33. Slice types 16 to 21 are
// those at which decoding can start.
constexpr NalFormat kH265Format{.header_size = 2,
                                .type_shift = 1,
                                .type_mask = 0x3F,
                                .sequence_parameters = 33,
                                .first_key_slice = 16,
                                .last_key_slice = 21,
                                .aggregation = 48,
                                .fragment = 49};

constexpr std::uint8_t kStartCode[] = {0, 0, 1};

// The bytes before the next start code; `stream` goes on after it.
Bytes TakeUpToStartCode(Bytes& stream) {
    const void* found = memmem(stream.data(), stream.size(), kStartCode, sizeof kStartCode);
    const std::size_t length =
        found ? static_cast<const std::uint8_t*>(found) - stream.data() : stream.size();
    const Bytes taken = stream.first(length);
    // Without a start code the length is already that of the whole stream, and three more would
    // pass its end.
    stream = stream.subspan(std::min(length + sizeof kStartCode, stream.size()));
    return taken;
}

}  // namespace

const NalFormat& FormatOf(Codec codec) {
    return codec == Codec::kH264 ? kH264Format : kH265Format;
}

std::vector<Bytes> SplitNalUnits(Bytes stream) {
    std::vector<Bytes> units;
    while (!stream.empty()) {
        Bytes unit = TakeUpToStartCode(stream);
        // A start code of four bytes, 00 00 00 01, is matched from its second zero, so the first
        // one is left at the end of the unit before. A unit's own last byte is not zero, so
        // nothing of it is lost.
        while (!unit.empty() && unit.back() == 0) {
            unit = unit.first(unit.size() - 1);
        }
        if (!unit.empty()) units.push_back(unit);
    }
    return units;
}

PictureFacts Inspect(Codec codec, Bytes picture) {
    const NalFormat& format = FormatOf(codec);
    PictureFacts facts;
    bool has_parameters = false;
    for (const Bytes unit : SplitNalUnits(picture)) {
        const std::uint8_t type = format.TypeOf(unit.front());
        if (type == format.sequence_parameters) {
            has_parameters = true;
            // A garbled set counts as the largest area there is, so it cannot pass for a small
            // picture.
            const auto pixels = CodedPixels(codec, unit).value_or(std::numeric_limits<std::uint64_t>::max());
            facts.announced_pixels = std::max(facts.announced_pixels, pixels);
        }
        if (type >= format.first_key_slice && type <= format.last_key_slice) {
            // Only parameter sets that come before the slice count.
            facts.is_key_frame = has_parameters;
        }
    }
    return facts;
}

}  // namespace video
