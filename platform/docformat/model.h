/*
 * Implements the IDsFormat calls on a single page, which holds the marks and the draft of the
 * shape being made. A call checks its ids against that page, changes a mark or the draft, and ends
 * with Refresh to draw and report the change. Making a shape takes several calls: CreateAnnotStart
 * sets the draft, CreateAnnotUpdate replaces it, and CreateAnnotDone turns it into a mark through
 * Add or drops it. The tools are kept here between calls and copied into new marks.
 */
#pragma once

#include <map>
#include <optional>
#include <random>

#include "platform/docformat/ds_format.h"
#include "platform/docformat/page.h"
#include "platform/docformat/surface.h"

namespace docformat {

// There is room for one document id, one page id and one background id, so a call that names any
// other page fails its check. The callback is held by reference and must outlive the model.
class Model final : public IDsFormat {
public:
    Model(IDsFormatCB& callback, std::uint32_t user) : callback_(callback), user_(user) {}
    ~Model() override { AwaitFontSearches(); }

    // A null or empty font family selects kDefaultFontFamily.
    DsResult InitResources(const char* font_family, COLORREF selection_color) override;
    DsResult RegCustomerAnnot(const SsAnnoPicture* pictures, std::uint32_t count) override;
    DsResult SetWndID(std::uint32_t window_id) override;
    Id CreateDoc() override;
    DsResult DeleteDoc(Id doc) override;
    Id CreatePage(Id doc, SIZE twips) override;
    DsResult DeletePage(Id doc, Id page) override;
    DsResult SetPageSize(Id doc, Id page, SIZE twips) override;
    Id CreatePageDe(Id doc, Id page, DsBitmap image, std::uint8_t image_kind) override;
    DsResult UpdatePageDe(Id doc, Id page, Id background, DsBitmap image, std::uint8_t image_kind) override;
    DsResult SetDispSize(SIZE twips, bool redraw) override;
    DsResult SetZoomReal(Id doc, std::uint32_t zoom_mode) override;
    DsResult SetCurrentPage(Id doc, Id page) override;
    // The handle comes straight from surface_, so ReleaseSurfaceDC has nothing to give back.
    HDC GetSurfaceDC() override { return surface_.dc(); }
    void ReleaseSurfaceDC() override {}

    DsResult CreateAnnotStart(Id doc, Id page, std::uint32_t type, std::uint32_t sub_type,
                              SsAnnoPoint point) override;
    DsResult CreateAnnotUpdate(SsAnnoPoint point) override;
    // Returns 0 when it is cancelled, when there is no draft, when the shape has no extent, or
    // when Add refuses the mark.
    Id CreateAnnotDone(bool cancel) override;

    DsResult SelectStart(Id doc, Id page, SsAnnoPoint point) override;
    DsResult SelectUpdate(SsAnnoPoint point) override;
    DsResult SelectDone(bool cancel, std::uint32_t filter, std::uint32_t user, Id* ids,
                        std::uint32_t* count) override;

    DsResult EditAnnotStart(Id doc, Id page, const Id* ids, std::uint32_t count, std::int32_t grip_x,
                            std::int32_t grip_y, SsAnnoPoint point) override;
    DsResult EditAnnotUpdate(SsAnnoPoint point) override;
    DsResult EditAnnotDone(bool cancel) override;

    // `hot_spot` is counted from the top-left corner of the pointer, and `position` is where that
    // spot lies on the page. With `show_here` false the mark is added all the same, but hidden on
    // this node.
    DsResult LaserPointerCreate(SsAnnoPoint position, std::uint32_t picture_id, std::uint32_t width,
                                std::uint32_t height, COLORREF color, COLORREF rim_color,
                                std::uint32_t rim_width, bool show_here, SsAnnoPoint hot_spot) override;
    DsResult LaserPointerMove(SsAnnoPoint position) override;
    DsResult LaserPointerStop() override;

    DsResult AnnotTextCreate(Id doc, Id page, const SsAnnoText* text, Id* id) override;
    // Only the parts named in `fields` are taken from `text`; the others keep their values.
    DsResult AnnotTextUpdate(Id doc, Id page, Id id, const SsAnnoText* text, std::uint32_t fields) override;
    DsResult AnnotTextGetInfo(Id doc, Id page, Id id, SsAnnoText* text) override;
    Id HitTest(Id doc, Id page, SsAnnoPoint point, std::uint32_t filter, std::uint32_t user,
               std::int32_t* grip_x, std::int32_t* grip_y) override;
    DsResult HitTestRect(Id doc, Id page, SsRect rect, std::uint32_t filter, std::uint32_t user, Id* ids,
                         std::uint32_t* count) override;
    DsResult HitTestLine(Id doc, Id page, SsAnnoPoint from, SsAnnoPoint to, std::uint32_t filter,
                         std::uint32_t user, Id* ids, std::uint32_t* count) override;

    DsResult SelectAnnot(Id doc, Id page, Id id) override;
    DsResult SelectAnnots(Id doc, Id page, const Id* ids, std::uint32_t count, std::uint32_t filter,
                          std::uint32_t user, bool add) override;
    DsResult UnSelectAnnot(Id doc, Id page, Id id) override;
    DsResult UnSelectAnnots(Id doc, Id page, const Id* ids, std::uint32_t count, bool all) override;
    DsResult DeleteAnnot(Id doc, Id page, Id id, bool for_peer) override;
    DsResult DeleteAnnots(Id doc, Id page, const Id* ids, std::uint32_t count) override;
    DsResult DeleteAllAnnots(Id doc, Id page) override;

    DsResult SetPen(std::uint32_t pen_type, SsAnnoPen pen, SsAnnoPen* old_pen) override;
    DsResult SetBrush(SsAnnoBrush brush, SsAnnoBrush* old_brush) override;
    DsResult GetAnnotInfo(Id doc, Id page, Id id, SsAnnoInfo* info) override;
    DsResult SaveAnnot(Id doc, Id page, Id id, std::vector<std::uint8_t>& bytes) override;
    DsResult LoadAnnot(std::span<const std::uint8_t> bytes, Id doc, Id page, Id* id) override;
    DsResult SetBgColor(COLORREF color) override;
    DsResult RenderCalc() override;

private:
    using Ids = std::vector<Id>;

    // This node's laser pointer.
    struct Laser {
        // It is not cleared when the pointer is removed, so it must be looked up on the page
        // before use.
        Id id = 0;
        // The pointer's box for a position at the origin. Each move starts from it and not from
        // the last corners, so a pointer that was cut off at the coordinate limit regains its full
        // size when it comes back.
        Box around_position;
    };

    // Both ids start at 0, so without the test of page_ the ids 0 and 0 would match a model that
    // has no page yet.
    bool IsPage(Id doc, Id page) const { return page_ && doc == doc_id_ && page == page_id_; }
    // Points are pixels of the background image, so without one there is nothing for them to refer
    // to.
    bool CanDrawOn(Id doc, Id page) const { return IsPage(doc, page) && background_id_ != 0; }
    // VC_OK when the page holds an annotation with this id.
    DsResult Require(Id doc, Id page, Id id) const;
    // The same as Require, but document 0 and page 0 name the laser pointers.
    DsResult RequireMarkOrLaser(Id doc, Id page, Id id) const;
    // The annotations that satisfy the condition, topmost first.
    template <class Condition>
    Ids Gather(Condition condition) const;
    Ids ListedOrSelected(const Id* ids, std::uint32_t count) const;
    template <class Area>
    DsResult ListTouching(const Area& area, std::uint32_t filter, std::uint32_t user, Ids& found) const;

    // Each of these changes the page and reports it. Add gives the mark an id and returns it, or 0.
    Id Add(Mark mark);
    void Remove(const Ids& ids, bool lasers);

    DsResult SetBackground(DsBitmap image, std::uint8_t image_kind);
    DsResult Select(const Ids& ids, bool selected);
    // Draws what has changed and reports it. Always VC_OK, to end an operation with.
    DsResult Refresh();
    DsResult RefreshAll();

    IDsFormatCB& callback_;
    const std::uint32_t user_;
    // With the default seed every model would yield the same sequence.
    std::mt19937 random_{std::random_device{}()};

    Id last_id_ = 0;  // of documents, pages and backgrounds
    Id doc_id_ = 0;
    Id page_id_ = 0;
    Id background_id_ = 0;
    std::optional<Page> page_;
    bool page_is_current_ = false;
    Laser laser_;  // on while the page has a mark with its id
    Surface surface_;

    // A shape copies its pen when it is started, so SetPen changes neither the marks already made
    // nor the current draft. The second pen is for SS_SHAPE_PAINT alone.
    SsAnnoPen pen_{SS_PEN_SOLID, RGB(0, 0, 0), 2};
    SsAnnoPen paint_pen_{SS_PEN_SOLID, RGB(255, 255, 0), 16};
    SsAnnoBrush brush_;
    // Used for texts that are given with an empty font family.
    std::string font_family_ = kDefaultFontFamily;
    // Marks share ownership of their picture. When RegCustomerAnnot registers an id again,
    // existing marks keep the picture they were made with.
    std::map<std::uint32_t, std::shared_ptr<const Picture>> pictures_;
};

// The body stands in the header because a template must be visible wherever it is used. There must
// be a page. The result is a copy of the ids, so marks can be removed while a caller goes through
// it.
template <class Condition>
Model::Ids Model::Gather(Condition condition) const {
    Ids ids;
    for (auto mark = page_->marks().rbegin(); mark != page_->marks().rend(); ++mark) {
        // Laser pointers are left out before the condition is asked, so a condition need not think
        // of them.
        if (!mark->laser && condition(*mark)) ids.push_back(mark->id);
    }
    return ids;
}

}  // namespace docformat
