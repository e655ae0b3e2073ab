/*
 * Converts between UTF-8 and UTF-16 for the Windows calls. Both directions share one template,
 * which checks the arguments, converts into a temporary string and copies that out if it fits.
 */
#include "platform/win32/text.h"

#include "platform/util/unicode.h"
#include "platform/win32/last_error.h"

namespace {

template <class From, class To>
int Convert(UINT code_page, const From* text, int length, To* out, int capacity,
            std::basic_string<To> (*convert)(std::basic_string_view<From>)) {
    if ((code_page != CP_ACP && code_page != CP_UTF8) || !text || capacity < 0 || (capacity > 0 && !out)) {
        return win32::Fail(ERROR_INVALID_PARAMETER, 0);
    }
    // A negative length means that the text runs to its terminator, which is converted and counted
    // too: "abc" with -1 gives 4 units. With a length of 3 it gives 3, and no terminator is added.
    const std::size_t units = length < 0 ? std::char_traits<From>::length(text) + 1 : length;
    const std::basic_string<To> converted = convert({text, units});
    // A capacity of 0 asks for the size, which is exact because the text has already been
    // converted.
    if (capacity == 0) return static_cast<int>(converted.size());
    if (converted.size() > static_cast<std::size_t>(capacity))
        return win32::Fail(ERROR_INSUFFICIENT_BUFFER, 0);
    return static_cast<int>(converted.copy(out, capacity));
}

}  // namespace

int MultiByteToWideChar(UINT code_page, DWORD /*flags*/, const char* text, int length, WCHAR* out,
                        int capacity) {
    return Convert(code_page, text, length, out, capacity, mc_to_utf16);
}

int WideCharToMultiByte(UINT code_page, DWORD /*flags*/, const WCHAR* text, int length, char* out,
                        int capacity, const char* /*default_char*/, BOOL* used_default_char) {
    if (used_default_char) *used_default_char = FALSE;
    return Convert(code_page, text, length, out, capacity, mc_to_utf8);
}

DWORD win32::CopyAsWide(std::string_view text, WCHAR* out, DWORD capacity) {
    const std::u16string wide = mc_to_utf16(text);
    // An equal size is refused because the terminator needs a place: 3 units take a capacity of 4,
    // and 3 is returned.
    if (!out || wide.size() >= capacity) return Fail(ERROR_INSUFFICIENT_BUFFER, 0);
    out[wide.copy(out, capacity)] = 0;
    return static_cast<DWORD>(wide.size());
}
