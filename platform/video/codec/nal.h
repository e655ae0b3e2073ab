#pragma once

#include <cstdint>
#include <vector>

#include "platform/rtcp/network_order.h"

namespace video {

using rtcp::Bytes;

enum class Codec { kH264, kH265 };

// The NAL unit header of a codec, and the unit types that the engine tells apart.
//
//   H.264 (RFC 6184, 1.3)     |F|NRI|  type   |
//   H.265 (RFC 7798, 1.1.4)   |F|   type    |  layer id  | TID |
struct NalFormat {
    std::size_t header_size;
    int type_shift;
    std::uint8_t type_mask;
    std::uint8_t sequence_parameters;
    std::uint8_t first_key_slice;
    std::uint8_t last_key_slice;
    std::uint8_t aggregation;  // STAP-A or AP; this type and those above it exist only in RTP
    std::uint8_t fragment;     // FU-A or FU

    std::uint8_t TypeOf(std::uint8_t first_byte) const { return first_byte >> type_shift & type_mask; }

    std::uint8_t WithType(std::uint8_t first_byte, std::uint8_t type) const {
        return (first_byte & ~(type_mask << type_shift)) | (type & type_mask) << type_shift;
    }
};

const NalFormat& FormatOf(Codec codec);

// The units of an Annex B byte stream, without their start codes. None is empty.
std::vector<Bytes> SplitNalUnits(Bytes stream);

// What can be told of a coded picture without decoding it.
struct PictureFacts {
    // It has its parameter sets and refers to no other picture.
    bool is_key_frame = false;
    // The largest coded area that a sequence parameter set in it announces; the maximum when one is garbled.
    std::uint64_t announced_pixels = 0;
};

PictureFacts Inspect(Codec codec, Bytes picture);

}  // namespace video
