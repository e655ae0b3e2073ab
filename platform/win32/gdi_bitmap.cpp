/*
 * Creates bitmaps and copies their pixels out. Creation goes through `NewBitmap`, which checks the
 * sides and allocates zeroed rows, and ends with `Add`, which gives out the handle. The reading
 * calls look that handle up with `Find`; `GetDIBits` then goes through `Bitmap::pixels`, which
 * hides whether the rows are stored from the top or from the bottom.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win32/gdi_objects.h"

using win32::Fail;
using namespace win32::gdi;

namespace {

std::shared_ptr<Bitmap> NewBitmap(std::int64_t width, std::int64_t height, UINT bits_per_pixel) {
    if (std::min(width, height) < 1 || std::max(width, height) > kMaxSide) {
        return Fail(ERROR_INVALID_PARAMETER, nullptr);
    }
    auto bitmap = std::make_shared<Bitmap>();
    // Rows are rounded up to whole 16-bit units: 17 pixels of 1 bit take (17 + 15) / 16 * 2 = 4
    // bytes, and 3 pixels of 32 bits take (96 + 15) / 16 * 2 = 12.
    bitmap->info = {.bmWidth = static_cast<LONG>(width),
                    .bmHeight = static_cast<LONG>(height),
                    .bmWidthBytes = static_cast<LONG>((width * bits_per_pixel + 15) / 16 * 2),
                    .bmPlanes = 1,
                    .bmBitsPixel = static_cast<WORD>(bits_per_pixel)};
    // The zeroes from calloc are what makes a new bitmap black.
    bitmap->bits.reset(std::calloc(bitmap->size(), 1));
    return bitmap->bits ? bitmap : Fail(ERROR_NOT_ENOUGH_MEMORY, nullptr);
}

bool IsPlain32Bit(const BITMAPINFOHEADER& header) {
    return header.biPlanes == 1 && header.biBitCount == kColorBits && header.biCompression == BI_RGB;
}

// Widened before `abs`, because the lowest 32-bit height has no positive counterpart in 32 bits.
// `NewBitmap` can then refuse it as too large.
std::int64_t RowsOf(const BITMAPINFOHEADER& header) {
    return std::abs(std::int64_t{header.biHeight});
}

// A header without a bit count asks for the bitmap's own description.
int CompleteHeader(const BITMAP& bitmap, BITMAPINFOHEADER& header) {
    // The height filled in is positive, so the header now describes bottom-up rows. A caller who
    // wants the top row first has to negate it before fetching the pixels.
    if (header.biBitCount == 0) header = {sizeof header, bitmap.bmWidth, bitmap.bmHeight, 1, kColorBits};
    if (!IsPlain32Bit(header)) return Fail(ERROR_INVALID_PARAMETER, 0);
    header.biSizeImage = static_cast<DWORD>(RowsOf(header) * header.biWidth) * (kColorBits / 8);
    return bitmap.bmHeight;
}

}  // namespace

// Presents the rows from the top, however they are stored. For a bottom-up bitmap the view starts
// at the last stored row and steps backwards: with 3 rows of 40 bytes, row 0 lies at byte 80 and
// row 2 at byte 0. A 1-bit bitmap gives an empty view, which `GetDIBits` recognises by its null
// `top_row`.
win32::Pixels Bitmap::pixels() const {
    if (info.bmBitsPixel != kColorBits) return {};
    const Pixels stored{static_cast<std::uint32_t*>(bits.get()), info.bmWidth, info.bmHeight,
                        info.bmWidthBytes};
    return bottom_up ? Pixels{stored.Row(stored.height - 1), stored.width, stored.height, -stored.stride}
                     : stored;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != kColorBits)) {
        return Fail(ERROR_INVALID_PARAMETER, nullptr);
    }
    const auto bitmap = NewBitmap(width, height, bits_per_pixel);
    if (!bitmap) return nullptr;
    // `bits` must hold all the rows with their padding, since the full size is copied.
    if (bits) std::memcpy(bitmap->bits.get(), bits, bitmap->size());
    return static_cast<HBITMAP>(Add(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC /*like*/, int width, int height) {
    return CreateBitmap(width, height, 1, kColorBits, nullptr);
}

HBITMAP CreateDIBSection(HDC /*like*/, const BITMAPINFO* info, UINT /*usage*/, void** bits, void* section,
                         DWORD /*offset*/) {
    // Cleared before any check, so that a failure leaves the caller with null and not a stale
    // pointer.
    if (bits) *bits = nullptr;
    if (!info || section || !IsPlain32Bit(info->bmiHeader)) return Fail(ERROR_INVALID_PARAMETER, nullptr);
    const auto bitmap = NewBitmap(info->bmiHeader.biWidth, RowsOf(info->bmiHeader), kColorBits);
    if (!bitmap) return nullptr;
    // The sign of the height survives only in this flag; `bmHeight` is always positive.
    bitmap->bottom_up = info->bmiHeader.biHeight > 0;
    // The caller writes straight into this storage, so the pointer is good only while the bitmap
    // exists.
    bitmap->info.bmBits = bitmap->bits.get();
    if (bits) *bits = bitmap->bits.get();
    return static_cast<HBITMAP>(Add(bitmap));
}

int GetObjectA(HGDIOBJ bitmap, int size, void* description) {
    const auto found = Find<Bitmap>(bitmap);
    if (!found) return Fail(ERROR_INVALID_HANDLE, 0);
    if (!description || size < int{sizeof(BITMAP)}) return Fail(ERROR_INVALID_PARAMETER, 0);
    *static_cast<BITMAP*>(description) = found->info;
    return sizeof(BITMAP);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits) {
    const auto found = Find<Bitmap>(bitmap);
    if (!found) return Fail(ERROR_INVALID_HANDLE, 0);
    if (!bits || size < 0) return Fail(ERROR_INVALID_PARAMETER, 0);
    const std::size_t copied = std::min(static_cast<std::size_t>(size), found->size());
    std::memcpy(bits, found->bits.get(), copied);
    return static_cast<LONG>(copied);
}

int GetDIBits(HDC /*dc*/, HBITMAP bitmap, UINT first_row, UINT count, void* bits, BITMAPINFO* info,
              UINT /*usage*/) {
    const auto found = Find<Bitmap>(bitmap);
    if (!found) return Fail(ERROR_INVALID_HANDLE, 0);
    const win32::Pixels source = found->pixels();
    if (!info || !source.top_row) return Fail(ERROR_INVALID_PARAMETER, 0);
    BITMAPINFOHEADER& header = info->bmiHeader;
    // This comes before the header is matched against the bitmap, because a header that is still
    // to be completed would not match.
    if (!bits) return CompleteHeader(found->info, header);
    if (!IsPlain32Bit(header) || header.biWidth != source.width || RowsOf(header) != source.height) {
        return Fail(ERROR_INVALID_PARAMETER, 0);
    }

    // The widths are equal and both sides have 32 bits a pixel, so one row length serves for the
    // caller's buffer and for the bitmap.
    const auto row_bytes = static_cast<std::size_t>(found->info.bmWidthBytes);
    int copied = 0;
    // Rows count in the header's order: with 4 rows and a positive height, row 0 is y = 3.
    // Starting past the end returns 0, and a `count` that is too large stops at the last row. The
    // 64-bit index keeps a huge `first_row` from turning negative.
    for (std::int64_t row = first_row; row < source.height && static_cast<UINT>(copied) < count; ++row) {
        const auto y = static_cast<int>(header.biHeight < 0 ? row : source.height - 1 - row);
        std::memcpy(static_cast<BYTE*>(bits) + copied++ * row_bytes, source.Row(y), row_bytes);
    }
    return copied;
}
