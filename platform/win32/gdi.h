#pragma once

#include <cstdint>

#include "platform/win32/types.h"

// Device contexts, bitmaps and brushes. Pixels are the bytes blue, green, red and a fourth that copies
// carry along. Every call may come from any thread, but one bitmap's pixels are for one thread at a time.
// A call that fails, as with a stale or null handle, returns 0 or null and sets the last error.

using HDC = struct HDC__*;
using HBITMAP = struct HBITMAP__*;
using HBRUSH = struct HBRUSH__*;
using HGDIOBJ = void*;  // an HBITMAP or an HBRUSH

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
    return static_cast<COLORREF>(red | green << 8 | blue << 16);
}
constexpr BYTE GetRValue(COLORREF color) {
    return static_cast<BYTE>(color);
}
constexpr BYTE GetGValue(COLORREF color) {
    return static_cast<BYTE>(color >> 8);
}
constexpr BYTE GetBValue(COLORREF color) {
    return static_cast<BYTE>(color >> 16);
}

// ---- Device contexts

// The context of a window, or for 0 of the screen, with (0, 0) at the primary monitor's corner.
// Null without a display.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// A context that draws into the bitmap selected into it. It needs no display, and `like` may be null.
HDC CreateCompatibleDC(HDC like);
BOOL DeleteDC(HDC dc);

inline constexpr int HORZRES = 8;  // of the primary monitor, in pixels
inline constexpr int VERTRES = 10;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
// Of a screen or window context.
int GetDeviceCaps(HDC dc, int index);

// Selects a 32-bit bitmap into a memory context, and returns the one that it replaces.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ bitmap);

inline constexpr UINT OBJ_BITMAP = 7;
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// The pixels of a bitmap that is still selected are freed when its context lets go of it.
BOOL DeleteObject(HGDIOBJ object);

// ---- Bitmaps

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;  // from GetObjectA: set for a DIB section only
};

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;

struct BITMAPINFOHEADER {
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0;  // negative when the first row is the top row
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
static_assert(sizeof(BITMAPINFO) == 44);

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType = 0;
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// A new bitmap is black, and no side of one exceeds 32767 pixels.
HBITMAP CreateCompatibleBitmap(HDC like, int width, int height);

// One plane of 1 or 32 bits a pixel. `bits` is null, or rows from the top, each padded to 16 bits.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);

// A 32-bit bitmap whose packed rows the caller reaches through `*bits`. `section` must be null.
HBITMAP CreateDIBSection(HDC like, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD offset);

// Fills a BITMAP and returns its size.
int GetObjectA(HGDIOBJ bitmap, int size, void* description);

// Copies at most `size` bytes of the rows, and returns how many.
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);

// Copies `count` rows as `info` describes them (32 bits; top-down or bottom-up) and returns how many.
// With null `bits` it only completes the header, and returns the bitmap's height.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT first_row, UINT count, void* bits, BITMAPINFO* info, UINT usage);

// ---- Drawing. What falls outside the source or the target is left out. A screen or window context as the
// source reads the display, and as the target has drawn on it when the call returns.

HBRUSH CreateSolidBrush(COLORREF color);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

inline constexpr DWORD SRCCOPY = 0x00CC0020;     // the only raster operation
inline constexpr DWORD CAPTUREBLT = 0x40000000;  // may be added; the screen is always read as it is shown
BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int source_x, int source_y,
            DWORD operation);
// Here the source area must lie wholly inside its context, and not overlap the target area.
BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                int source_width, int source_height, DWORD operation);

inline constexpr int COLORONCOLOR = 3;  // the nearest pixel; the default
inline constexpr int HALFTONE = 4;      // averaged
int SetStretchBltMode(HDC dc, int mode);

// Brushes are solid and nothing is batched, so these two have nothing to do.
inline BOOL SetBrushOrgEx(HDC, int, int, POINT*) {
    return TRUE;
}
inline BOOL GdiFlush() {
    return TRUE;
}
