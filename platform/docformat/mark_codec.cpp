/*
 * Turns a mark into bytes and back. Writer appends to the caller's vector, and Reader must take
 * the fields in the same order, since the type and sub type decide how many points and what
 * content follow. Reader carries on after short input, so Deserialise asks once, at the end,
 * whether all was there and nothing is left over. Lengths travel in pixels of the sender's image,
 * and the receiver rescales them to its own as the last step.
 */
#include "platform/docformat/mark_codec.h"

#include <cmath>

#include "platform/util/byte_stream.h"

namespace docformat {
namespace {

constexpr std::uint32_t kVersion = 1;
// A length of 2.53 goes out as 40 steps and comes back as 2.5.
constexpr double kStepsPerPixel = 16;

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // Only the low 32 bits are written. A negative length wraps round on its way to std::size_t
    // and keeps its two's complement bits there: -1.5 pixels are -24 steps, written as E8 FF FF
    // FF, and Signed restores the sign.
    Writer& Word(std::size_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
        return *this;
    }
    Writer& Length(double pixels) { return Word(std::lround(pixels * kStepsPerPixel)); }
    Writer& String(const std::string& text) { return Word(text.size()).Bytes(text); }

    // Writes no size. String puts one in front, while the size of a picture's pixels follows from
    // its width and height.
    template <class Container>
    Writer& Bytes(const Container& data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return *this;
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

// Past the end it yields zeros and empty data, and is never complete again.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : stream_(bytes.data(), bytes.size()) {}

    bool IsComplete() const { return !overrun_ && stream_.remaining() == 0; }

    std::uint32_t Word() {
        std::uint32_t value = 0;
        if (Has(sizeof value)) stream_ >> value;
        return value;
    }
    std::int32_t Signed() { return static_cast<std::int32_t>(Word()); }
    double Length() { return Signed() / kStepsPerPixel; }
    std::string String() { return Bytes<std::string>(Word()); }

    template <class Container>
    Container Bytes(std::size_t count) {
        Container data;
        // The count is compared with what remains before the resize, so a huge count in a short
        // message reserves no memory.
        if (count > 0 && Has(count)) {
            data.resize(count);
            stream_.read(data.data(), count);
        }
        return data;
    }

private:
    bool Has(std::size_t count) {
        // Once set, the flag stays set, so a smaller read that would still fit does not pick up
        // bytes that belong to another field.
        overrun_ |= count > stream_.remaining();
        return !overrun_;
    }

    MC_Byte_Stream stream_;
    bool overrun_ = false;
};

// The type and sub type must be set already, as they decide which counts are allowed. A stroke may
// have 1 to kMaxPoints points, a text has one, and the rest have two. The count is checked before
// the resize, which bounds the memory.
bool ReadPoints(Reader& reader, Mark& mark) {
    const std::uint32_t count = reader.Word();
    const std::uint32_t fixed_count = mark.type == SS_ANNO_TYPE_TEXT ? 1 : 2;
    if (mark.IsStroke() ? count == 0 || count > kMaxPoints : count != fixed_count) return false;

    mark.points.resize(count);
    for (Point& point : mark.points) {
        // Initialisers in braces run from left to right, so x is read before y. The arguments of a
        // function call would have no such order.
        point = {reader.Length(), reader.Length()};
        // A point beyond the limit is refused, not pulled in.
        if (point != Clamp(point)) return false;
    }
    return true;
}

bool ReadContent(Reader& reader, Mark& mark) {
    switch (mark.type) {
        case SS_ANNO_TYPE_SHAPE:
            mark.pen = {reader.Word(), reader.Word(), reader.Length()};
            mark.brush = {reader.Word(), reader.Word()};
            return IsKnownShape(mark.sub_type) && mark.pen.width >= 0 && IsValid(mark.pen) &&
                   IsValid(mark.brush);
        case SS_ANNO_TYPE_TEXT:
            mark.text.color = reader.Word();
            mark.text.font_size = reader.Length();
            mark.text.font_family = reader.String();
            mark.text.words = reader.String();
            return IsValid(mark.text);
        case SS_ANNO_TYPE_PICTURE: {
            Picture picture{reader.Word(), reader.Word()};
            if (!IsValidPictureSize(picture.width, picture.height)) return false;
            // When the pixels are cut short, Bytes yields an empty vector and the function still
            // returns true. IsComplete then fails in Deserialise, which drops the mark.
            picture.pixels =
                reader.Bytes<std::vector<std::uint8_t>>(std::size_t{picture.width} * picture.height * 4);
            mark.picture = std::make_shared<const Picture>(std::move(picture));
            return true;
        }
        default:
            return false;
    }
}

// A side of 0 would make Rescale divide by zero.
bool IsImageSide(std::int32_t side) {
    return side >= 1 && side <= kMaxImageSide;
}

}  // namespace

// Bytes that are already in the vector stay in front. A mark that is neither a shape nor a text
// must hold a picture.
void Serialise(const Mark& mark, SsSize image, std::vector<std::uint8_t>& bytes) {
    Writer writer(bytes);
    writer.Word(kVersion).Word(mark.id).Word(mark.user).Word(mark.type).Word(mark.sub_type).Word(mark.laser);
    writer.Word(image.cx).Word(image.cy).Word(mark.points.size());
    for (const Point point : mark.points) {
        writer.Length(point.x).Length(point.y);
    }

    if (mark.type == SS_ANNO_TYPE_SHAPE) {
        writer.Word(mark.pen.style).Word(mark.pen.color).Length(mark.pen.width);
        writer.Word(mark.brush.dwStyle).Word(mark.brush.dwColor);
    } else if (mark.type == SS_ANNO_TYPE_TEXT) {
        writer.Word(mark.text.color).Length(mark.text.font_size);
        writer.String(mark.text.font_family).String(mark.text.words);
    } else {
        writer.Word(mark.picture->width).Word(mark.picture->height).Bytes(mark.picture->pixels);
    }
}

std::optional<Mark> Deserialise(std::span<const std::uint8_t> bytes, SsSize image) {
    Reader reader(bytes);
    if (reader.Word() != kVersion) return std::nullopt;

    Mark mark{.id = reader.Word(), .user = reader.Word(), .type = reader.Word(), .sub_type = reader.Word()};
    const std::uint32_t laser = reader.Word();
    const SsSize senders_image{reader.Signed(), reader.Signed()};
    // The order of these tests is the order of the bytes: points come before content, and only
    // after both can the reader be complete. An id of 0 is refused because it stands for no mark
    // elsewhere.
    if (mark.id == 0 || laser > 1 || !IsImageSide(senders_image.cx) || !IsImageSide(senders_image.cy) ||
        !ReadPoints(reader, mark) || !ReadContent(reader, mark) || !reader.IsComplete()) {
        return std::nullopt;
    }
    mark.laser = laser == 1;
    // Needed even when both images have the same size, because ReadContent fills in the text
    // without SetText and this is where it gets measured.
    mark.Rescale(senders_image, image);
    return mark;
}

}  // namespace docformat
