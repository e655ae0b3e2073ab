/*
 * Finds the coded area of a picture in its sequence parameter set, for H.264 and H.265. The size
 * stands behind fields of varying length, so the readers walk through them in the standard's order
 * and drop most values; one field skipped wrongly shifts all that follow. BitReader keeps the
 * position and remembers a failure. Apart from SkipCodes, the readers do not look for one on the
 * way, and CodedPixels asks once at the end.
 */
#include "platform/video/codec/sequence_parameters.h"

#include <algorithm>
#include <array>

namespace video {
namespace {

constexpr std::uint32_t kChroma444 = 3;
constexpr std::uint64_t kMaxCodedSide = 1 << 20;  // keeps the product in range

// Reads a NAL unit bit by bit, passing over its emulation-prevention bytes. Past the end it yields zeros.
class BitReader {
public:
    explicit BitReader(Bytes bytes) : bytes_(bytes) {}

    bool Flag() {
        if (bits_left_ == 0) LoadByte();
        return byte_ >> --bits_left_ & 1;
    }

    // The last 32 of them.
    std::uint32_t Bits(int count) {
        std::uint32_t value = 0;
        while (count-- > 0) {
            value = value << 1 | Flag();
        }
        return value;
    }

    // Exp-Golomb, ue(v). It passes over an se(v) just as well.
    std::uint32_t Code() {
        constexpr int kMaxZeros = 31;
        // The zeros before the first 1 tell how many bits follow it. For 00101 there are two, and
        // the result is 4 - 1 + 1 = 4. The limit keeps the shift within 32 bits and ends the loop
        // on the endless zeros past the end.
        for (int zeros = 0; zeros <= kMaxZeros; ++zeros) {
            if (Flag()) return (1u << zeros) - 1 + Bits(zeros);
        }
        garbled_ = true;
        return 0;
    }

    void SkipCodes(std::uint32_t count) {
        // The count can come from the stream and run into the billions, so a failure has to end
        // the loop.
        while (count-- > 0 && !failed()) {
            Code();
        }
    }

    bool failed() const { return garbled_ || bytes_.failed(); }

private:
    void LoadByte() {
        constexpr std::uint8_t kEmulationPrevention = 3;
        byte_ = bytes_.Read<std::uint8_t>();
        // 00 00 03 01 is read as 00 00 01: the 3 only keeps a start code from appearing inside the
        // unit. The count of zeros starts afresh with the byte after it.
        if (zero_bytes_ >= 2 && byte_ == kEmulationPrevention) {
            byte_ = bytes_.Read<std::uint8_t>();
            zero_bytes_ = 0;
        }
        zero_bytes_ = byte_ == 0 ? zero_bytes_ + 1 : 0;
        bits_left_ = 8;
    }

    rtcp::Reader bytes_;
    std::uint8_t byte_ = 0;
    int bits_left_ = 0;
    int zero_bytes_ = 0;
    bool garbled_ = false;
};

struct CodedSize {
    std::uint64_t width;
    std::uint64_t height;
};

// H.264, 7.3.2.1.1.1: a list ends early when its running value reaches 0.
void SkipScalingList(BitReader& in, int length) {
    // Each code is a signed step: 1, 2, 3, 4 stand for +1, -1, +2, -2. The sum wraps at 256 as the
    // standard wants, hence the 8-bit type. A first code of 16 is a step of -8, which takes 8 to 0
    // and ends the list.
    std::uint8_t scale = 8;
    while (length-- > 0 && scale != 0) {
        const std::uint32_t code = in.Code();
        scale += code % 2 ? code / 2 + 1 : 0 - code / 2;
    }
}

void SkipH264HighProfileFields(BitReader& in) {
    constexpr int kSmallLists = 6;
    const bool chroma444 = in.Code() == kChroma444;
    if (chroma444) in.Flag();  // separate_colour_plane_flag
    in.SkipCodes(2);           // bit depths
    in.Flag();                 // qpprime_y_zero_transform_bypass_flag
    if (!in.Flag()) return;    // seq_scaling_matrix_present_flag
    for (int list = 0; list < (chroma444 ? 12 : 8); ++list) {
        if (in.Flag()) SkipScalingList(in, list < kSmallLists ? 4 * 4 : 8 * 8);
    }
}

// H.264, 7.3.2.1.1
CodedSize ReadH264Size(BitReader& in) {
    constexpr std::array<std::uint32_t, 14> kHighProfiles{44,  83,  86,  100, 110, 118, 122,
                                                          128, 134, 135, 138, 139, 144, 244};
    constexpr std::uint64_t kMacroblockSide = 16;
    const std::uint32_t profile = in.Bits(8);
    in.Bits(16);  // constraints and level
    in.Code();    // seq_parameter_set_id
    if (std::ranges::count(kHighProfiles, profile) != 0) SkipH264HighProfileFields(in);
    in.Code();  // log2_max_frame_num_minus4
    const std::uint32_t order_count_type = in.Code();
    // Type 0 has one more field, type 1 has a flag, two offsets and a counted list, and type 2 has
    // nothing.
    if (order_count_type == 0) in.Code();
    if (order_count_type == 1) {
        in.Flag();
        in.SkipCodes(2);
        in.SkipCodes(in.Code());
    }
    in.Code();  // max_num_ref_frames
    in.Flag();  // gaps_in_frame_num_value_allowed_flag
    const std::uint64_t columns = in.Code() + std::uint64_t{1};
    const std::uint64_t rows = in.Code() + std::uint64_t{1};
    // Without the flag the rows are counted in fields, so a frame has twice as many. For 1080
    // lines, 68 rows with the flag or 34 without it both give 68 * 16 = 1088.
    const int fields = in.Flag() ? 1 : 2;
    return {columns * kMacroblockSide, rows * fields * kMacroblockSide};
}

// H.265, 7.3.3
void SkipProfileTierLevel(BitReader& in, std::uint32_t sub_layers) {
    constexpr int kProfileBits = 88;
    constexpr int kLevelBits = 8;
    constexpr std::uint32_t kSubLayerSlots = 8;
    in.Bits(kProfileBits + kLevelBits);
    int sub_layer_bits = 0;
    for (std::uint32_t slot = 0; sub_layers > 0 && slot < kSubLayerSlots; ++slot) {
        // The flag is read before the slot is tested, because all eight pairs are in the stream as
        // soon as there is one sub-layer; the unused ones are padding. The fields they announce
        // come after the last pair, so their lengths are summed and skipped together.
        if (in.Flag() && slot < sub_layers) sub_layer_bits += kProfileBits;
        if (in.Flag() && slot < sub_layers) sub_layer_bits += kLevelBits;
    }
    in.Bits(sub_layer_bits);
}

// H.265, 7.3.2.2.1
CodedSize ReadH265Size(BitReader& in) {
    in.Bits(4);  // sps_video_parameter_set_id
    const std::uint32_t sub_layers = in.Bits(3);
    in.Flag();  // sps_temporal_id_nesting_flag
    SkipProfileTierLevel(in, sub_layers);
    in.Code();                               // sps_seq_parameter_set_id
    if (in.Code() == kChroma444) in.Flag();  // separate_colour_plane_flag
    // Braces fix the order of evaluation, so the width is read first, as it is stored. The numbers
    // are already in pixels, unlike the macroblocks of H.264.
    return {in.Code(), in.Code()};
}

}  // namespace

std::optional<std::uint64_t> CodedPixels(Codec codec, Bytes nal_unit) {
    BitReader in(nal_unit);
    in.Bits(8 * static_cast<int>(FormatOf(codec).header_size));
    const CodedSize size = codec == Codec::kH264 ? ReadH264Size(in) : ReadH265Size(in);
    // The sides are tested before they are multiplied, as two garbled H.264 sides could overflow
    // 64 bits.
    if (in.failed() || std::max(size.width, size.height) > kMaxCodedSide) return std::nullopt;
    return size.width * size.height;
}

}  // namespace video
