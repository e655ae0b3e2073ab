#include "platform/win32/layered_window.h"

#include <xcb/shape.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "platform/win32/gdi_pixels.h"
#include "platform/win32/own_window.h"
#include "platform/win32/shared_display.h"
#include "platform/x11/image.h"

namespace win32 {
namespace {

constexpr std::uint32_t kColorBits = 0x00FFFFFF;
constexpr std::size_t kRectanglesPerRequest = 16384;
constexpr int kMaxSide = 32767;

struct Picture {
    const std::byte* top_row;
    int width;
    int height;
    int stride;

    const std::uint32_t* Row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(top_row + std::ptrdiff_t{y} * stride);
    }
};

void SetShape(const x11::Connection& display, xcb_window_t window, xcb_shape_kind_t kind,
              std::span<const xcb_rectangle_t> rectangles) {
    if (!display.Extension(xcb_shape_id)) return;
    xcb_shape_op_t operation = XCB_SHAPE_SO_SET;
    do {
        const std::size_t count = std::min(rectangles.size(), kRectanglesPerRequest);
        xcb_shape_rectangles(display.get(), operation, kind, XCB_CLIP_ORDERING_YX_SORTED, window, 0, 0, count,
                             rectangles.data());
        rectangles = rectangles.subspan(count);
        operation = XCB_SHAPE_SO_UNION;
    } while (!rectangles.empty());
}

xcb_rectangle_t Rectangle(int x, int y, int width, int height) {
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
            static_cast<std::uint16_t>(height)};
}

// What is to be seen of the picture, from the top down.
std::vector<xcb_rectangle_t> OpaqueRuns(const Picture& picture, std::optional<COLORREF> color_key) {
    if (!color_key) return {Rectangle(0, 0, picture.width, picture.height)};
    const auto is_hole = [key = ToPixel(*color_key)](std::uint32_t pixel) {
        return (pixel & kColorBits) == key;
    };

    std::vector<xcb_rectangle_t> runs;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.Row(y);
        const std::uint32_t* row_end = row + picture.width;
        for (const std::uint32_t* run = row; (run = std::find_if_not(run, row_end, is_hole)) != row_end;) {
            const std::uint32_t* run_end = std::find_if(run, row_end, is_hole);
            runs.push_back(Rectangle(static_cast<int>(run - row), y, static_cast<int>(run_end - run), 1));
            run = run_end;
        }
    }
    return runs;
}

// As the background, the server repaints the picture by itself. Only the given rows are ever seen.
bool SetBackground(const x11::Connection& display, xcb_window_t window, const Picture& picture, int top,
                   int bottom) {
    x11::Image rows(display);
    if (!rows.Resize(picture.width, bottom - top)) return false;
    for (int y = top; y < bottom; ++y) {
        std::memcpy(rows.row(y - top), picture.Row(y), rows.stride());
    }

    const auto c = display.get();
    const int depth = display.screen().root_depth;
    const xcb_pixmap_t pixmap = display.NewId();
    xcb_create_pixmap(c, depth, pixmap, window, picture.width, picture.height);
    const xcb_gcontext_t gc = display.NewId();
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    const bool put = rows.Put(pixmap, gc, depth, 0, top);
    if (put) xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_free_gc(c, gc);
    xcb_free_pixmap(c, pixmap);
    return put;
}

}  // namespace

void LetInputThrough(const x11::Connection& display, xcb_window_t window) {
    SetShape(display, window, XCB_SHAPE_SK_INPUT, {});
}

void ShowNothing(const x11::Connection& display, xcb_window_t window) {
    SetShape(display, window, XCB_SHAPE_SK_BOUNDING, {});
}

BOOL PaintWindow(HWND handle, const void* pixels, int width, int height, int stride) {
    if (!pixels || std::min(width, height) <= 0 || std::max(width, height) > kMaxSide) {
        return Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    const auto window = FindOwnWindow(handle);
    const Display display = window ? SharedDisplay() : nullptr;
    if (!display) return FALSE;

    const std::lock_guard lock(window->mutex);
    const Picture picture{static_cast<const std::byte*>(pixels), width, height, stride};
    const std::vector<xcb_rectangle_t> runs = OpaqueRuns(picture, window->color_key);
    if (!runs.empty() &&
        !SetBackground(*display, window->id, picture, runs.front().y, runs.back().y + runs.back().height)) {
        return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    }
    if (window->ex_style & WS_EX_LAYERED) SetShape(*display, window->id, XCB_SHAPE_SK_BOUNDING, runs);
    if (window->IsTopmost()) Raise(*display, window->id);
    return display->Check(xcb_clear_area_checked(display->get(), /*exposures=*/0, window->id, 0, 0, 0, 0));
}

}  // namespace win32

BOOL SetLayeredWindowAttributes(HWND handle, COLORREF key, BYTE, DWORD flags) {
    const auto window = win32::FindOwnWindow(handle);
    if (!window) return FALSE;
    if (flags != LWA_COLORKEY || !(window->ex_style & WS_EX_LAYERED)) {
        return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    const std::lock_guard lock(window->mutex);
    window->color_key = key;
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND handle, COLORREF* key, BYTE* alpha, DWORD* flags) {
    const auto window = win32::FindOwnWindow(handle);
    if (!window) return FALSE;
    const std::lock_guard lock(window->mutex);
    if (!window->color_key) return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    if (key) *key = *window->color_key;
    if (alpha) *alpha = 0;
    if (flags) *flags = LWA_COLORKEY;
    return TRUE;
}
