#pragma once

#include <string>
#include <string_view>

// Conversion between UTF-8 and UTF-16. What is malformed becomes U+FFFD.
std::string mc_to_utf8(std::u16string_view text);
std::u16string mc_to_utf16(std::string_view text);
