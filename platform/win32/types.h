#pragma once

#include <cstdint>

// The basic types of the Windows calls in this layer, at their Windows widths.

using BOOL = std::int32_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using SHORT = std::int16_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HRESULT = std::int32_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR
using WCHAR = char16_t;          // UTF-16

// The X window id; 0 is no window.
using HWND = std::uintptr_t;
using HMODULE = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

inline constexpr DWORD MAX_PATH = 260;

struct POINT {
    LONG x = 0;
    LONG y = 0;

    bool operator==(const POINT&) const = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;

    bool operator==(const SIZE&) const = default;
};

// Right and bottom lie just outside.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    bool operator==(const RECT&) const = default;
};

constexpr WORD LOWORD(ULONG_PTR value) {
    return static_cast<WORD>(value);
}
constexpr WORD HIWORD(ULONG_PTR value) {
    return static_cast<WORD>(value >> 16);
}
constexpr DWORD MAKELONG(ULONG_PTR low, ULONG_PTR high) {
    return LOWORD(low) | static_cast<DWORD>(LOWORD(high)) << 16;
}
