#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/docformat/mark.h"

// The serialised form of a mark. A word is 32 bits, little-endian; a length is a signed word that counts
// sixteenths of a pixel; a text is a word with its size and that many bytes of UTF-8.
//
//     words     version (1), id, user, type, sub type, laser (0 or 1)
//     words     width and height of the image that the lengths refer to
//     word      number of points; for each, the lengths x and y
//     a shape   pen style, pen colour, the length pen width, brush style, brush colour
//     a text    colour, the length font size, the texts font family and words
//     a picture width, height, and 4 bytes for each pixel
//
// Nothing follows.
namespace docformat {

// The largest side of a background image.
inline constexpr std::int32_t kMaxImageSide = SS_ANNO_MAX_COORDINATE;

// `image` is the size of this node's background image.
void Serialise(const Mark& mark, SsSize image, std::vector<std::uint8_t>& bytes);

// Nothing when the bytes break the layout or any limit.
std::optional<Mark> Deserialise(std::span<const std::uint8_t> bytes, SsSize image);

}  // namespace docformat
