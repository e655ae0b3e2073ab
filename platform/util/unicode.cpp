#include "platform/util/unicode.h"

#include <bit>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesEnd = 0xE000;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Indexed by the number of continuation bytes (RFC 3629, section 3).
constexpr char32_t kSmallestCodePoint[] = {0, 0x80, 0x800, kFirstSupplementary};
constexpr unsigned char kLeadMarker[] = {0, 0xC0, 0xE0, 0xF0};

bool IsSurrogate(char32_t c) {
    return c >= kHighSurrogates && c < kSurrogatesEnd;
}

char32_t TakeCodePoint(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!IsSurrogate(first)) return first;
    if (first >= kLowSurrogates || text.empty()) return kReplacement;
    const char32_t second = text.front();
    if (second < kLowSurrogates || second >= kSurrogatesEnd) return kReplacement;
    text.remove_prefix(1);
    return kFirstSupplementary + ((first - kHighSurrogates) << 10) + (second - kLowSurrogates);
}

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;

    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
        c = c << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return c < kSmallestCodePoint[length - 1] || c > kLastCodePoint || IsSurrogate(c) ? kReplacement : c;
}

}  // namespace

std::string mc_to_utf8(std::u16string_view text) {
    std::string out;
    while (!text.empty()) {
        const char32_t c = TakeCodePoint(text);
        int following = 3;
        while (c < kSmallestCodePoint[following])
            --following;
        out += static_cast<char>(kLeadMarker[following] | c >> 6 * following);
        while (following-- > 0)
            out += static_cast<char>(0x80 | (c >> 6 * following & 0x3F));
    }
    return out;
}

std::u16string mc_to_utf16(std::string_view text) {
    std::u16string out;
    while (!text.empty()) {
        const char32_t c = TakeCodePoint(text);
        if (c < kFirstSupplementary) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(kHighSurrogates + ((c - kFirstSupplementary) >> 10));
            out += static_cast<char16_t>(kLowSurrogates + (c & 0x3FF));
        }
    }
    return out;
}
