// The document, its page and background, and where the page is shown.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/docformat/mark_codec.h"
#include "platform/docformat/model.h"
#include "platform/win32/window.h"

namespace docformat {
namespace {

bool IsEmpty(SIZE size) {
    return size.cx <= 0 || size.cy <= 0;
}

// The division drops any remainder. The lower clamp gives even a zero or negative size one pixel,
// which matters because painting divides by the page size.
SsSize ToPixels(SIZE twips) {
    constexpr int kTwipsPerPixel = DS_TWIPS_PER_INCH / DS_DEFAULT_PPI;
    return {std::clamp(twips.cx / kTwipsPerPixel, 1, kMaxImageSide),
            std::clamp(twips.cy / kTwipsPerPixel, 1, kMaxImageSide)};
}

}  // namespace

// A window id of 0 skips the lookup and counts as success. A nonzero id that matches no window
// still replaces the previous one with null before the error is returned.
DsResult Model::SetWndID(std::uint32_t window_id) {
    const std::string class_name = DS_WINDOW_CLASS_PREFIX + std::to_string(window_id);
    surface_.SetWindow(window_id ? FindWindowA(class_name.c_str(), nullptr) : 0);
    if (page_) page_->DamageAll();
    return window_id && !surface_.window() ? DS_ERR_NOT_FOUND : VC_OK;
}

// There is one document at a time, so a second call returns 0 until DeleteDoc. Documents, pages
// and backgrounds draw their ids from the same counter, so no two of them share a number.
IDsFormat::Id Model::CreateDoc() {
    return doc_id_ ? 0 : doc_id_ = ++last_id_;
}

DsResult Model::DeleteDoc(Id doc) {
    if (doc == 0 || doc != doc_id_) return DS_ERR_NO_PAGE;
    // The page has to go while doc_id_ is still set, since DeletePage is called with it.
    if (page_) DeletePage(doc_id_, page_id_);
    doc_id_ = 0;
    return VC_OK;
}

IDsFormat::Id Model::CreatePage(Id doc, SIZE twips) {
    if (doc == 0 || doc != doc_id_ || page_) return 0;
    page_.emplace(ToPixels(twips));
    return page_id_ = ++last_id_;
}

DsResult Model::DeletePage(Id doc, Id page) {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    page_.reset();
    page_id_ = background_id_ = 0;
    // Refresh dereferences page_ whenever this flag is set, so the flag must fall together with
    // the page.
    page_is_current_ = false;
    return VC_OK;
}

DsResult Model::SetPageSize(Id doc, Id page, SIZE twips) {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    if (IsEmpty(twips)) return DS_ERR_ARGUMENT;
    // Once there is a background, the page has the size of that image. The request then succeeds
    // without resizing.
    if (background_id_ == 0) page_->Resize(ToPixels(twips));
    return Refresh();
}

IDsFormat::Id Model::CreatePageDe(Id doc, Id page, DsBitmap image, std::uint8_t image_kind) {
    if (!IsPage(doc, page) || SetBackground(image, image_kind) != VC_OK) return 0;
    return background_id_ = ++last_id_;
}

DsResult Model::UpdatePageDe(Id doc, Id page, Id background, DsBitmap image, std::uint8_t image_kind) {
    if (!CanDrawOn(doc, page) || background != background_id_) return DS_ERR_NO_PAGE;
    return SetBackground(image, image_kind);
}

DsResult Model::SetBackground(DsBitmap image, std::uint8_t image_kind) {
    if (image_kind != DS_IMAGE_BITMAP || !image.info || !image.bits) return DS_ERR_ARGUMENT;
    const BITMAPINFOHEADER& header = image.info->bmiHeader;
    // Only top-down images pass, and these have a negative height. A width of 800 with a height of
    // -600 becomes a page of 800 by 600, for which 4 * 800 * 600 bytes are copied from the caller.
    if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biWidth < 1 ||
        header.biWidth > kMaxImageSide || header.biHeight > -1 || header.biHeight < -kMaxImageSide) {
        return DS_ERR_ARGUMENT;
    }
    page_->SetBackground(image.bits, {header.biWidth, -header.biHeight});
    return Refresh();
}

DsResult Model::SetDispSize(SIZE twips, bool redraw) {
    if (twips.cx < 0 || twips.cy < 0) return DS_ERR_ARGUMENT;
    if (page_) page_->DamageAll();
    // Without a redraw the damage stays in the page until a later Refresh takes it.
    return redraw ? Refresh() : VC_OK;
}

DsResult Model::SetZoomReal(Id doc, std::uint32_t zoom_mode) {
    if (doc == 0 || doc != doc_id_) return DS_ERR_NO_PAGE;
    return zoom_mode == DS_ZOOM_FIT ? VC_OK : DS_ERR_ARGUMENT;
}

DsResult Model::SetCurrentPage(Id doc, Id page) {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    // The first call draws the whole page. Later calls find the flag already set and draw only
    // what has been damaged since.
    return std::exchange(page_is_current_, true) ? Refresh() : RefreshAll();
}

DsResult Model::SetBgColor(COLORREF color) {
    surface_.SetPageColor(color);
    return RefreshAll();
}

DsResult Model::RenderCalc() {
    return RefreshAll();
}

// Damage is taken only while the page is current; until then it adds up in the page. If Draw
// returns no rectangle, nobody is notified, and the damage is gone all the same. The result is
// VC_OK in either case, so callers return it as their own.
DsResult Model::Refresh() {
    const std::optional<Box> damage = page_is_current_ ? page_->TakeDamage() : std::nullopt;
    const std::optional<RECT> drawn = damage ? surface_.Draw(*page_, *damage) : std::nullopt;
    if (drawn) callback_.OnSurfaceDataNotify(doc_id_, page_id_, *drawn);
    return VC_OK;
}

DsResult Model::RefreshAll() {
    if (page_) page_->DamageAll();
    return Refresh();
}

}  // namespace docformat

// The caller owns the result and gives it back through DestroyDsFormat. A null callback yields
// null, because the model keeps calling it.
IDsFormat* CreateDsFormat(IDsFormatCB* callback, std::uint32_t user_id) {
    return callback ? std::make_unique<docformat::Model>(*callback, user_id).release() : nullptr;
}

void DestroyDsFormat(IDsFormat* format) {
    const std::unique_ptr<IDsFormat> owner(format);
}
