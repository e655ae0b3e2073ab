#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/win32/gdi.h"
#include "screenshare/annotation.h"

// The annotation model: one document of one page, whose marks are drawn over a background image or into a
// layered window.
//
// Page and display sizes are in twips. Every position is in pixels of the background image; a serialised
// mark names the size that they refer to, so it lands on the same spot of an image of any other size.
// Laser pointers belong to document 0 and page 0, and go with the page.
//
// The model has no lock and no thread of its own: its user lets one thread in at a time. It calls back
// inside the operation that caused the change, and the callback may call SaveAnnot and the surface calls.

// VC_OK, or one of the codes below; screenshare/annotation.h explains them.
using DsResult = std::uint32_t;

inline constexpr DsResult DS_ERR_ARGUMENT = SS_ERR_ANNO_ARGUMENT - SS_ERR_ANNO_MODEL_OFFSET;
inline constexpr DsResult DS_ERR_NO_PAGE = SS_ERR_ANNO_NO_PAGE - SS_ERR_ANNO_MODEL_OFFSET;
inline constexpr DsResult DS_ERR_NOT_FOUND = SS_ERR_ANNO_NOT_FOUND - SS_ERR_ANNO_MODEL_OFFSET;
inline constexpr DsResult DS_ERR_NO_GESTURE = SS_ERR_ANNO_NO_GESTURE - SS_ERR_ANNO_MODEL_OFFSET;
inline constexpr DsResult DS_ERR_FULL = SS_ERR_ANNO_FULL - SS_ERR_ANNO_MODEL_OFFSET;
inline constexpr DsResult DS_ERR_MORE_IDS = SS_ERR_ANNO_MORE_IDS - SS_ERR_ANNO_MODEL_OFFSET;
inline constexpr DsResult DS_ERR_BAD_DATA = SS_ERR_ANNO_BAD_DATA - SS_ERR_ANNO_MODEL_OFFSET;

inline constexpr std::int32_t DS_TWIPS_PER_INCH = 1440;
inline constexpr std::int32_t DS_DEFAULT_PPI = 96;

// The only zoom: the page is stretched over the whole surface.
inline constexpr std::uint32_t DS_ZOOM_FIT = 2;

// The only kind of background image: uncompressed, 32 bits a pixel, top-down. The model copies it.
inline constexpr std::uint8_t DS_IMAGE_BITMAP = 7;

struct DsBitmap {
    const BITMAPINFO* info = nullptr;
    const std::uint8_t* bits = nullptr;
};

// A window is known by an id: its class is named this, followed by the id in decimal.
inline constexpr const char* DS_WINDOW_CLASS_PREFIX = "SsAnnoWnd_";

// Only changes made at this node are reported. The model never calls the reserved slots.
class IDsFormatCB {
public:
    using Word = std::uintptr_t;

    virtual ~IDsFormatCB() = default;

    virtual void Reserved1(Word) {}
    virtual void Reserved2(Word, Word) {}
    // This part of the surface was drawn anew.
    virtual void OnSurfaceDataNotify(std::uint32_t doc, std::uint32_t page, const RECT& changed) = 0;
    virtual void Reserved4(Word, Word) {}
    virtual void OnAnnotAddNotify(std::uint32_t doc, std::uint32_t page, const std::uint32_t* ids,
                                  std::int32_t count) = 0;
    // With `same_length`, the new serialised form is exactly as long as the previous one.
    virtual void OnAnnotUpdateNotify(std::uint32_t doc, std::uint32_t page, const std::uint32_t* ids,
                                     std::int32_t count, bool same_length) = 0;
    virtual void OnAnnotDeleteNotify(std::uint32_t doc, std::uint32_t page, const std::uint32_t* ids,
                                     std::int32_t count) = 0;
    virtual void Reserved8(Word, Word, Word) {}
    virtual void Reserved9(Word, Word, Word, Word) {}
    virtual void Reserved10(Word, Word, Word) {}
    virtual void Reserved11(Word, Word, Word) {}
    virtual void Reserved12(Word, Word, Word) {}
    virtual void Reserved13(Word, Word, Word, Word) {}
    virtual bool Reserved14(Word) { return true; }
    virtual void Reserved15(Word) {}
    virtual void Reserved16(Word, Word, Word) {}
    virtual void Reserved17(Word, Word, Word) {}
};

// An operation without a comment is that of IComponentAS with the same name. One that makes something
// returns its id, or 0.
class IDsFormat {
public:
    using Id = std::uint32_t;

    virtual ~IDsFormat() = default;

    virtual DsResult InitResources(const char* font_family, COLORREF selection_color) = 0;
    virtual DsResult RegCustomerAnnot(const SsAnnoPicture* pictures, std::uint32_t count) = 0;

    // ---- The page and where it is shown

    // With a layered window of this process, the surface has the window's size, holds the marks alone on
    // the window's key colour, and is shown in it. With 0 it has the size of the background image.
    virtual DsResult SetWndID(std::uint32_t window_id) = 0;
    virtual Id CreateDoc() = 0;
    virtual DsResult DeleteDoc(Id doc) = 0;
    // Until it has a background, the page counts as an image of its size at DS_DEFAULT_PPI; marks can be
    // loaded, but not made.
    virtual Id CreatePage(Id doc, SIZE twips) = 0;
    // Reports none of the marks that go with it.
    virtual DsResult DeletePage(Id doc, Id page) = 0;
    virtual DsResult SetPageSize(Id doc, Id page, SIZE twips) = 0;
    virtual Id CreatePageDe(Id doc, Id page, DsBitmap image, std::uint8_t image_kind) = 0;
    virtual DsResult UpdatePageDe(Id doc, Id page, Id background, DsBitmap image,
                                  std::uint8_t image_kind) = 0;
    // The area that shows the page has changed its size. The surface follows with the next drawing.
    virtual DsResult SetDispSize(SIZE twips, bool redraw) = 0;
    virtual DsResult SetZoomReal(Id doc, std::uint32_t zoom_mode) = 0;
    // From now on the page is drawn.
    virtual DsResult SetCurrentPage(Id doc, Id page) = 0;
    // A memory context that holds the surface, or null; valid until ReleaseSurfaceDC.
    virtual HDC GetSurfaceDC() = 0;
    virtual void ReleaseSurfaceDC() = 0;
    virtual void ReservedAfterSurface(std::uint32_t) {}

    // ---- Marks

    virtual DsResult CreateAnnotStart(Id doc, Id page, std::uint32_t type, std::uint32_t sub_type,
                                      SsAnnoPoint point) = 0;
    virtual DsResult CreateAnnotUpdate(SsAnnoPoint point) = 0;
    virtual Id CreateAnnotDone(bool cancel) = 0;

    virtual DsResult SelectStart(Id doc, Id page, SsAnnoPoint point) = 0;
    virtual DsResult SelectUpdate(SsAnnoPoint point) = 0;
    virtual DsResult SelectDone(bool cancel, std::uint32_t filter, std::uint32_t user, Id* ids,
                                std::uint32_t* count) = 0;

    virtual DsResult EditAnnotStart(Id doc, Id page, const Id* ids, std::uint32_t count, std::int32_t grip_x,
                                    std::int32_t grip_y, SsAnnoPoint point) = 0;
    virtual DsResult EditAnnotUpdate(SsAnnoPoint point) = 0;
    virtual DsResult EditAnnotDone(bool cancel) = 0;

    virtual DsResult LaserPointerCreate(SsAnnoPoint position, std::uint32_t picture_id, std::uint32_t width,
                                        std::uint32_t height, COLORREF color, COLORREF rim_color,
                                        std::uint32_t rim_width, bool show_here, SsAnnoPoint hot_spot) = 0;
    virtual DsResult LaserPointerMove(SsAnnoPoint position) = 0;
    virtual DsResult LaserPointerStop() = 0;

    virtual DsResult AnnotTextCreate(Id doc, Id page, const SsAnnoText* text, Id* id) = 0;
    virtual DsResult AnnotTextUpdate(Id doc, Id page, Id id, const SsAnnoText* text,
                                     std::uint32_t fields) = 0;
    virtual DsResult AnnotTextGetInfo(Id doc, Id page, Id id, SsAnnoText* text) = 0;

    // The id of the mark hit, or 0.
    virtual Id HitTest(Id doc, Id page, SsAnnoPoint point, std::uint32_t filter, std::uint32_t user,
                       std::int32_t* grip_x, std::int32_t* grip_y) = 0;
    virtual DsResult HitTestRect(Id doc, Id page, SsRect rect, std::uint32_t filter, std::uint32_t user,
                                 Id* ids, std::uint32_t* count) = 0;
    virtual DsResult HitTestLine(Id doc, Id page, SsAnnoPoint from, SsAnnoPoint to, std::uint32_t filter,
                                 std::uint32_t user, Id* ids, std::uint32_t* count) = 0;

    virtual DsResult SelectAnnot(Id doc, Id page, Id id) = 0;
    virtual DsResult SelectAnnots(Id doc, Id page, const Id* ids, std::uint32_t count, std::uint32_t filter,
                                  std::uint32_t user, bool add) = 0;
    virtual DsResult UnSelectAnnot(Id doc, Id page, Id id) = 0;
    virtual DsResult UnSelectAnnots(Id doc, Id page, const Id* ids, std::uint32_t count, bool all) = 0;

    // What is deleted `for_peer` is not reported.
    virtual DsResult DeleteAnnot(Id doc, Id page, Id id, bool for_peer) = 0;
    virtual DsResult DeleteAnnots(Id doc, Id page, const Id* ids, std::uint32_t count) = 0;
    // Laser pointers too.
    virtual DsResult DeleteAllAnnots(Id doc, Id page) = 0;

    virtual DsResult SetPen(std::uint32_t pen_type, SsAnnoPen pen, SsAnnoPen* old_pen) = 0;
    virtual DsResult SetBrush(SsAnnoBrush brush, SsAnnoBrush* old_brush) = 0;
    virtual DsResult GetAnnotInfo(Id doc, Id page, Id id, SsAnnoInfo* info) = 0;

    // Appends the mark's serialised form, which is less than 64 KiB long.
    virtual DsResult SaveAnnot(Id doc, Id page, Id id, std::vector<std::uint8_t>& bytes) = 0;
    // Adds a peer's mark to the page, or replaces the one with its id, and reports nothing.
    virtual DsResult LoadAnnot(std::span<const std::uint8_t> bytes, Id doc, Id page, Id* id) = 0;

    // The colour of a page without a background image.
    virtual DsResult SetBgColor(COLORREF color) = 0;
    // Draws everything anew.
    virtual DsResult RenderCalc() = 0;
};

// The callback must outlive the model. `user_id` is the author of the marks made with it.
IDsFormat* CreateDsFormat(IDsFormatCB* callback, std::uint32_t user_id);
// Takes null too.
void DestroyDsFormat(IDsFormat* format);
