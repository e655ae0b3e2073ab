#include "platform/win32/icon.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/win32/gdi_handle.h"
#include "platform/win32/icon_handle.h"
#include "platform/win32/shared_display.h"
#include "platform/x11/window.h"

namespace win32 {
namespace {

constexpr int kMaxSide = 32;
constexpr int kAlphaShift = 24;
constexpr std::uint32_t kOpaque = 0xFF;

// An empty window under a title bar.
IconPicture ApplicationIcon() {
    constexpr int kSide = 16;
    constexpr int kTitleRows = 4;
    constexpr std::uint32_t kFrame = 0xFF40608F;
    constexpr std::uint32_t kInside = 0xFFFFFFFF;
    IconPicture icon{
        .width = kSide, .height = kSide, .pixels = std::vector(std::size_t{kSide} * kSide, kFrame)};
    for (int y = kTitleRows; y < kSide - 1; ++y) {
        std::fill_n(&icon.pixels[y * kSide + 1], kSide - 2, kInside);
    }
    return icon;
}

// The smallest of the window's icons, each of which is a width, a height and the pixels.
std::optional<IconPicture> ReadWindowIcon(xcb_window_t window) {
    const Display display = SharedDisplay();
    if (!display) return std::nullopt;
    const std::vector<std::uint32_t> words = x11::GetWords(*display, window, "_NET_WM_ICON");

    std::optional<IconPicture> best;
    for (std::span<const std::uint32_t> rest = words; rest.size() > 2;) {
        const std::uint64_t area = std::uint64_t{rest[0]} * rest[1];
        if (area == 0 || area > rest.size() - 2) break;
        if (!best || area < best->pixels.size()) {
            const auto pixels = rest.subspan(2, area);
            best = IconPicture{.width = static_cast<int>(rest[0]),
                               .height = static_cast<int>(rest[1]),
                               .pixels = {pixels.begin(), pixels.end()}};
        }
        rest = rest.subspan(2 + area);
    }
    return best;
}

std::optional<IconPicture> Read(IconName name) {
    if (name.kind == IconKind::kApplicationIcon) return ApplicationIcon();
    if (name.kind == IconKind::kWindowIcon) return ReadWindowIcon(name.id);
    if (name.kind == IconKind::kCustomCursor) return ReadCustomCursor(name.id);
    return std::nullopt;
}

// The mean of a block of pixels, not premultiplied. Each counts by its alpha, so that edges do not darken.
std::uint32_t MeanOf(const IconPicture& picture, const RECT& block) {
    std::array<std::uint64_t, 3> colors{};
    std::uint64_t alpha_sum = 0;
    for (int y = block.top; y < block.bottom; ++y) {
        for (int x = block.left; x < block.right; ++x) {
            const std::uint32_t pixel = picture.pixels[y * picture.width + x];
            const std::uint32_t alpha = pixel >> kAlphaShift;
            alpha_sum += alpha;
            for (std::size_t i = 0; i < colors.size(); ++i) {
                colors[i] += std::uint64_t{pixel >> 8 * i & 0xFF} * (picture.premultiplied ? kOpaque : alpha);
            }
        }
    }
    if (alpha_sum == 0) return 0;
    std::uint64_t mean =
        alpha_sum / (static_cast<std::uint64_t>(block.right - block.left) * (block.bottom - block.top))
        << kAlphaShift;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        mean |= std::min<std::uint64_t>(colors[i] / alpha_sum, 0xFF) << 8 * i;
    }
    return static_cast<std::uint32_t>(mean);
}

// No larger than the limit, and not premultiplied.
IconPicture Fitted(const IconPicture& from) {
    const int side = std::max({from.width, from.height, kMaxSide});
    IconPicture to{.width = std::max(from.width * kMaxSide / side, 1),
                   .height = std::max(from.height * kMaxSide / side, 1)};
    to.hot_spot = {from.hot_spot.x * to.width / from.width, from.hot_spot.y * to.height / from.height};
    for (int y = 0; y < to.height; ++y) {
        for (int x = 0; x < to.width; ++x) {
            to.pixels.push_back(
                MeanOf(from, {x * from.width / to.width, y * from.height / to.height,
                              (x + 1) * from.width / to.width, (y + 1) * from.height / to.height}));
        }
    }
    return to;
}

// Rows padded to 16 bits, the leftmost pixel in the highest bit.
std::vector<BYTE> MaskOf(const IconPicture& picture) {
    const int stride = (picture.width + 15) / 16 * 2;
    std::vector<BYTE> mask(static_cast<std::size_t>(stride) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool transparent = picture.pixels[y * picture.width + x] >> kAlphaShift == 0;
            if (transparent) mask[y * stride + x / 8] |= 0x80 >> x % 8;
        }
    }
    return mask;
}

}  // namespace
}  // namespace win32

HICON LoadIconA(HINSTANCE instance, WORD id) {
    if (instance || id != IDI_APPLICATION) return win32::Fail(ERROR_INVALID_PARAMETER, nullptr);
    return win32::IconName{win32::IconKind::kApplicationIcon, id}.ToHandle();
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
    if (!info) return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    const auto name = win32::IconName::Of(icon);
    const std::optional<win32::IconPicture> found = win32::Read(name);
    if (!found || found->pixels.empty()) return win32::Fail(ERROR_INVALID_HANDLE, FALSE);

    const win32::IconPicture picture = win32::Fitted(*found);
    win32::UniqueBitmap mask(
        CreateBitmap(picture.width, picture.height, 1, 1, win32::MaskOf(picture).data()));
    win32::UniqueBitmap color(CreateBitmap(picture.width, picture.height, 1, 32, picture.pixels.data()));
    if (!mask || !color) return FALSE;
    *info = {.fIcon = name.kind != win32::IconKind::kCustomCursor,
             .xHotspot = static_cast<DWORD>(picture.hot_spot.x),
             .yHotspot = static_cast<DWORD>(picture.hot_spot.y),
             .hbmMask = mask.release(),
             .hbmColor = color.release()};
    return TRUE;
}
