#include "platform/util/text_stream.h"

#include <algorithm>
#include <charconv>

#include "platform/util/unicode.h"

namespace {

constexpr const char* kNullText = "(null)";

template <class Number, class... Format>
MC_Text_Stream& AppendNumber(MC_Text_Stream& stream, Number value, Format... format) {
    char digits[32];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value, format...).ptr;
    return stream << std::string_view(digits, end - digits);
}

}  // namespace

MC_Text_Stream::MC_Text_Stream(std::size_t capacity, std::size_t growth) : growth_(growth) {
    text_.reserve(capacity);
}

MC_Text_Stream::~MC_Text_Stream() = default;

void MC_Text_Stream::reset(std::size_t length) {
    text_.resize(std::min(length, text_.size()));
}

MC_Text_Stream& MC_Text_Stream::operator<<(std::string_view text) {
    const std::size_t needed = text_.size() + text.size();
    if (needed > text_.capacity()) text_.reserve(needed + growth_);
    text_ += text;
    return *this;
}

MC_Text_Stream& MC_Text_Stream::operator<<(std::u16string_view text) {
    return *this << mc_to_utf8(text);
}

MC_Text_Stream& MC_Text_Stream::operator<<(const char* text) {
    return *this << std::string_view(text ? text : kNullText);
}

MC_Text_Stream& MC_Text_Stream::operator<<(const char16_t* text) {
    return text ? *this << std::u16string_view(text) : *this << kNullText;
}

MC_Text_Stream& MC_Text_Stream::operator<<(char character) {
    return *this << std::string_view(&character, 1);
}

MC_Text_Stream& MC_Text_Stream::operator<<(double value) {
    constexpr int kSignificantDigits = 7;
    return AppendNumber(*this, value, std::chars_format::general, kSignificantDigits);
}

MC_Text_Stream& MC_Text_Stream::operator<<(const void* pointer) {
    constexpr int kHexadecimal = 16;
    return AppendNumber(*this << "0x", reinterpret_cast<std::uintptr_t>(pointer), kHexadecimal);
}

MC_Text_Stream& MC_Text_Stream::append_signed(std::int64_t value) {
    return AppendNumber(*this, value);
}

MC_Text_Stream& MC_Text_Stream::append_unsigned(std::uint64_t value) {
    return AppendNumber(*this, value);
}
