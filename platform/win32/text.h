#pragma once

#include <string_view>

#include "platform/win32/types.h"

// The system code page is UTF-8 here, so both code pages convert alike.
inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;

// Both return the number of units written, or needed when `capacity` is 0; 0 on failure.
// A `length` of -1 takes the text with its terminator.
int MultiByteToWideChar(UINT code_page, DWORD flags, const char* text, int length, WCHAR* out, int capacity);
int WideCharToMultiByte(UINT code_page, DWORD flags, const WCHAR* text, int length, char* out, int capacity,
                        const char* default_char, BOOL* used_default_char);

namespace win32 {

// Copies the text and a terminator, and returns the text's length; 0 when that does not fit.
DWORD CopyAsWide(std::string_view text, WCHAR* out, DWORD capacity);

}  // namespace win32
