#include "platform/win32/cursor.h"

#include <xcb/xfixes.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "platform/win32/icon_handle.h"
#include "platform/win32/shared_display.h"

using win32::Fail;
using win32::IconKind;
using win32::IconName;

namespace {

struct StandardCursor {
    WORD id;
    std::string_view names;  // of the X cursor font, of CSS and of the toolkits; each between spaces
};

constexpr StandardCursor kStandardCursors[] = {
    {IDC_ARROW, " left_ptr default arrow top_left_arrow "},
    {IDC_IBEAM, " xterm text ibeam "},
    {IDC_WAIT, " watch wait "},
    {IDC_CROSS, " crosshair cross tcross "},
    {IDC_UPARROW, " sb_up_arrow center_ptr up_arrow up-arrow "},
    {IDC_SIZENWSE, " top_left_corner bottom_right_corner nwse-resize nw-resize se-resize size_fdiag "},
    {IDC_SIZENESW, " top_right_corner bottom_left_corner nesw-resize ne-resize sw-resize size_bdiag "},
    {IDC_SIZEWE, " sb_h_double_arrow left_side right_side ew-resize e-resize w-resize col-resize size_hor "},
    {IDC_SIZENS, " sb_v_double_arrow top_side bottom_side ns-resize n-resize s-resize row-resize size_ver "},
    {IDC_SIZEALL, " fleur move all-scroll size_all "},
    {IDC_NO, " circle crossed_circle not-allowed no-drop forbidden "},
    {IDC_HAND, " hand1 hand2 hand pointer pointing_hand "},
    {IDC_APPSTARTING, " left_ptr_watch progress "},
    {IDC_HELP, " question_arrow help whats_this "},
};

using CursorImage = xcb_xfixes_get_cursor_image_and_name_reply_t;

x11::Reply<CursorImage> ReadCursor() {
    const win32::Display display = win32::SharedDisplay();
    if (!display) return nullptr;
    if (!display->Extension(xcb_xfixes_id)) return Fail(ERROR_ACCESS_DENIED, nullptr);

    const auto c = display->get();
    // The server takes no other request of the extension until it has been told a version.
    xcb_discard_reply(
        c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION).sequence);
    auto image =
        display->Await(xcb_xfixes_get_cursor_image_and_name_reply, xcb_xfixes_get_cursor_image_and_name(c));
    if (!image) SetLastError(ERROR_ACCESS_DENIED);
    return image;
}

std::span<const std::uint32_t> PixelsOf(const CursorImage& image) {
    return {xcb_xfixes_get_cursor_image_and_name_cursor_image(&image),
            std::size_t{image.width} * image.height};
}

// A program hides the cursor by showing one without a visible pixel.
bool IsBlank(const CursorImage& image) {
    const auto pixels = PixelsOf(image);
    return std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t argb) { return argb >> 24 == 0; });
}

HCURSOR HandleOf(const CursorImage& image) {
    const std::string word =
        ' ' + std::string(xcb_xfixes_get_cursor_image_and_name_name(&image), image.nbytes) + ' ';
    for (const StandardCursor& standard : kStandardCursors) {
        if (standard.names.find(word) != std::string_view::npos) return LoadCursorA(nullptr, standard.id);
    }
    return IconName{IconKind::kCustomCursor, image.cursor_serial}.ToHandle();
}

}  // namespace

std::optional<win32::IconPicture> win32::ReadCustomCursor(std::uint32_t serial) {
    const auto image = ReadCursor();
    if (!image || image->cursor_serial != serial) return std::nullopt;
    const auto pixels = ::PixelsOf(*image);
    return IconPicture{.width = image->width,
                       .height = image->height,
                       .hot_spot = {image->xhot, image->yhot},
                       .premultiplied = true,
                       .pixels = {pixels.begin(), pixels.end()}};
}

HCURSOR LoadCursorA(HINSTANCE instance, WORD id) {
    const bool known = std::any_of(std::begin(kStandardCursors), std::end(kStandardCursors),
                                   [id](const StandardCursor& standard) { return standard.id == id; });
    if (instance || !known) return Fail(ERROR_INVALID_PARAMETER, nullptr);
    return IconName{IconKind::kStandardCursor, id}.ToHandle();
}

HCURSOR LoadCursorFromFileA(const char*) {
    return Fail(ERROR_FILE_NOT_FOUND, nullptr);
}

BOOL GetCursorInfo(CURSORINFO* info) {
    if (!info) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    const auto image = ReadCursor();
    if (!image) return FALSE;
    const bool showing = !IsBlank(*image);
    info->flags = showing ? CURSOR_SHOWING : 0;
    info->hCursor = showing ? HandleOf(*image) : nullptr;
    info->ptScreenPos = {image->x, image->y};
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    const win32::Display display = win32::SharedDisplay();
    if (!display) return FALSE;
    const auto pointer =
        display->Await(xcb_query_pointer_reply, xcb_query_pointer(display->get(), display->root()));
    if (!pointer) return Fail(ERROR_DEVICE_NOT_CONNECTED, FALSE);
    *point = {pointer->root_x, pointer->root_y};
    return TRUE;
}
