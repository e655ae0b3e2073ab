// The tools, and the shapes, pictures, texts and laser pointers that are made with them.

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/docformat/model.h"

namespace docformat {
namespace {

// SetPen checks the tool in this form too, so pens from the host and from peers are held to the
// same limits.
Pen ToPen(const SsAnnoPen& pen) {
    return {pen.dwStyle, pen.dwColor, static_cast<double>(pen.dwWidth)};
}

// A stroke that has run out of points gives up every second one, and goes on.
void Extend(std::vector<Point>& path, Point point) {
    // The path must have a point already. A pointer that rests in place adds nothing.
    if (point == path.back()) return;
    if (path.size() == kMaxPoints) {
        // path[1] takes path[2], path[2] takes path[4], and so on up to path[2047], which takes
        // path[4094]. Reading never falls behind writing, so no point is lost before it has been
        // copied. The first point stays, and 2048 are left before the new one is added.
        for (std::size_t i = 0; i < kMaxPoints / 2; ++i) {
            path[i] = path[2 * i];
        }
        path.resize(kMaxPoints / 2);
    }
    path.push_back(point);
}

// A buffer without a terminator gives a text that is too long to be valid.
template <std::size_t kSize>
std::string FromBuffer(const char (&buffer)[kSize]) {
    return {buffer, strnlen(buffer, kSize)};
}

// False when the text that would result is not valid.
bool TakeOver(Mark& mark, const SsAnnoText& given, std::uint32_t fields, const std::string& default_family) {
    // The text is put together in a copy, so it reaches the mark, and is measured, only when it is
    // valid as a whole.
    Text text = mark.text;
    // The origin is set before the text is checked, so after a failure the mark may be half
    // changed. Callers pass a mark of their own and drop it then.
    if (fields & SS_TEXT_ORIGIN) mark.points = {ToPoint(given.ptOrigin)};
    if (fields & SS_TEXT_COLOR) text.color = given.dwColor;
    if (fields & SS_TEXT_WORDS) text.words = FromBuffer(given.szText);
    if (fields & SS_TEXT_FONT) {
        text.font_family = given.szFontFamily[0] ? FromBuffer(given.szFontFamily) : default_family;
        text.font_size = given.dwFontSize;
    }
    if (!IsValid(text)) return false;
    mark.SetText(std::move(text));
    return true;
}

// Each corner is limited on its own, so a box that is pushed past the limit gets smaller or flat
// there.
std::vector<Point> CornersAt(const Box& box, SsAnnoPoint position) {
    return {Clamp(box.low + ToPoint(position)), Clamp(box.high + ToPoint(position))};
}

}  // namespace

// ---- Tools

DsResult Model::InitResources(const char* font_family, COLORREF selection_color) {
    font_family_ = font_family && *font_family ? font_family : kDefaultFontFamily;
    surface_.SetSelectionColor(selection_color);
    return RefreshAll();
}

DsResult Model::RegCustomerAnnot(const SsAnnoPicture* pictures, std::uint32_t count) {
    if (!pictures) return DS_ERR_ARGUMENT;
    const std::span list(pictures, count);
    // The whole list is checked before the first picture is stored, so one bad entry leaves the
    // registered pictures as they were.
    for (const SsAnnoPicture& given : list) {
        if (!given.dwPictureID || !given.pPixels || !IsValidPictureSize(given.dwWidth, given.dwHeight)) {
            return DS_ERR_ARGUMENT;
        }
    }
    for (const SsAnnoPicture& given : list) {
        // The product is formed in std::size_t, with 4 bytes for each pixel. The pixels are
        // copied, so the caller's buffer is not needed after the call.
        const std::uint8_t* const end = given.pPixels + std::size_t{given.dwWidth} * given.dwHeight * 4;
        pictures_[given.dwPictureID] =
            std::make_shared<const Picture>(Picture{given.dwWidth, given.dwHeight, {given.pPixels, end}});
    }
    return VC_OK;
}

DsResult Model::SetPen(std::uint32_t pen_type, SsAnnoPen pen, SsAnnoPen* old_pen) {
    if (pen_type != SS_PEN_NORMAL && pen_type != SS_PEN_PAINT) return DS_ERR_ARGUMENT;
    // A width of 0 is valid for a mark without an outline, but not for a tool, which would draw
    // nothing along a stroke.
    if (pen.dwWidth == 0 || !IsValid(ToPen(pen))) return DS_ERR_ARGUMENT;
    // The conditional expression names one of the two members itself, so the exchange changes that
    // tool and leaves the other. `old_pen` may be null.
    const SsAnnoPen previous = std::exchange(pen_type == SS_PEN_NORMAL ? pen_ : paint_pen_, pen);
    if (old_pen) *old_pen = previous;
    return VC_OK;
}

DsResult Model::SetBrush(SsAnnoBrush brush, SsAnnoBrush* old_brush) {
    if (!IsValid(brush)) return DS_ERR_ARGUMENT;
    const SsAnnoBrush previous = std::exchange(brush_, brush);
    if (old_brush) *old_brush = previous;
    return VC_OK;
}

// ---- Shapes and pictures

DsResult Model::CreateAnnotStart(Id doc, Id page, std::uint32_t type, std::uint32_t sub_type,
                                 SsAnnoPoint point) {
    if (!CanDrawOn(doc, page)) return DS_ERR_NO_PAGE;

    Mark mark{.type = type, .sub_type = sub_type, .points = {ToPoint(point)}};
    if (type == SS_ANNO_TYPE_PICTURE) {
        // Looked up first because operator[] would add an empty entry for an unknown id.
        if (!pictures_.contains(sub_type)) return DS_ERR_NOT_FOUND;
        mark.picture = pictures_[sub_type];
        const Point size{1.0 * mark.picture->width, 1.0 * mark.picture->height};
        // A picture starts at its own size and so is complete without an update: 64 by 32 at (10,
        // 20) reaches to (74, 52).
        mark.points = CornersAt({{}, size}, point);
    } else if (type == SS_ANNO_TYPE_SHAPE && IsKnownShape(sub_type)) {
        mark.pen = ToPen(sub_type == SS_SHAPE_PAINT ? paint_pen_ : pen_);
        mark.brush = brush_;
    } else {
        return DS_ERR_ARGUMENT;
    }
    page_->SetDraft(std::move(mark));
    return Refresh();
}

DsResult Model::CreateAnnotUpdate(SsAnnoPoint point) {
    if (!page_ || !page_->draft()) return DS_ERR_NO_GESTURE;

    // The draft is changed in a copy, so a refused point leaves it as it was.
    Mark mark = *page_->draft();
    const Point first = mark.points.front();
    if (mark.type == SS_ANNO_TYPE_PICTURE) {
        // For a picture the point is the wanted size and not a position. With the first corner at
        // (10, 20), the point (100, 50) puts the other at (110, 70).
        if (point.x <= 0 || point.y <= 0) return DS_ERR_ARGUMENT;
        mark.points = {first, Clamp(first + ToPoint(point))};
    } else if (mark.IsStroke()) {
        Extend(mark.points, ToPoint(point));
    } else {
        // Only the start and the latest point count, so the shape can shrink again or turn over to
        // the other side of its start.
        mark.points = {first, ToPoint(point)};
    }
    page_->SetDraft(std::move(mark));
    return Refresh();
}

IDsFormat::Id Model::CreateAnnotDone(bool cancel) {
    if (!page_ || !page_->draft()) return 0;

    // Copied before the draft is cleared, which must happen whether or not a mark comes of it.
    Mark mark = *page_->draft();
    page_->SetDraft(std::nullopt);
    // A stroke of one point is a dot and counts. A line, rectangle or ellipse that was never drawn
    // out has equal ends, or still its single point, and is dropped.
    const bool has_form = mark.IsStroke() || mark.points.front() != mark.points.back();
    const Id id = has_form && !cancel ? Add(std::move(mark)) : 0;
    // Needed after a cancel as well, to take the draft off the surface.
    Refresh();
    return id;
}

// ---- Texts

DsResult Model::AnnotTextCreate(Id doc, Id page, const SsAnnoText* text, Id* id) {
    // Both pointers are needed before *id is set to 0, the value that it keeps on every later
    // failure.
    if (!text || !id) return DS_ERR_ARGUMENT;
    *id = 0;
    if (!CanDrawOn(doc, page)) return DS_ERR_NO_PAGE;

    Mark mark{.type = SS_ANNO_TYPE_TEXT};
    // A new mark has neither points nor text, so every field must be taken over. Without an origin
    // its points would stay empty.
    if (!TakeOver(mark, *text, SS_TEXT_ALL, font_family_)) return DS_ERR_ARGUMENT;
    *id = Add(std::move(mark));
    return *id ? Refresh() : DS_ERR_FULL;
}

DsResult Model::AnnotTextUpdate(Id doc, Id page, Id id, const SsAnnoText* text, std::uint32_t fields) {
    if (const DsResult result = Require(doc, page, id); result != VC_OK) return result;

    // Worked on as a copy, so text that is refused leaves the mark on the page untouched.
    Mark mark = *page_->Find(id);
    if (!text || mark.type != SS_ANNO_TYPE_TEXT || !TakeOver(mark, *text, fields, font_family_)) {
        return DS_ERR_ARGUMENT;
    }
    page_->Put(std::move(mark));
    // Sent after Put, so a callback that reads the mark finds the new text. New words or another
    // font family can change the number of bytes that Serialise writes, whereas moving a laser
    // pointer does not.
    callback_.OnAnnotUpdateNotify(doc, page, &id, 1, /*same_length=*/false);
    return Refresh();
}

DsResult Model::AnnotTextGetInfo(Id doc, Id page, Id id, SsAnnoText* text) {
    if (const DsResult result = Require(doc, page, id); result != VC_OK) return result;

    const Mark& mark = *page_->Find(id);
    if (!text || mark.type != SS_ANNO_TYPE_TEXT) return DS_ERR_ARGUMENT;
    *text = {Round(mark.points[0]), mark.text.color,
             static_cast<std::uint32_t>(std::lround(mark.text.font_size))};
    // std::string::copy writes no terminator. The assignment above has zeroed both buffers, and
    // the last byte of each is left alone.
    mark.text.font_family.copy(text->szFontFamily, sizeof text->szFontFamily - 1);
    mark.text.words.copy(text->szText, sizeof text->szText - 1);
    return VC_OK;
}

// ---- The laser pointer

DsResult Model::LaserPointerCreate(SsAnnoPoint position, std::uint32_t picture_id, std::uint32_t width,
                                   std::uint32_t height, COLORREF color, COLORREF rim_color,
                                   std::uint32_t rim_width, bool show_here, SsAnnoPoint hot_spot) {
    if (!CanDrawOn(doc_id_, page_id_)) return DS_ERR_NO_PAGE;
    if (picture_id && !pictures_.contains(picture_id)) return DS_ERR_NOT_FOUND;
    if (width == 0 || height == 0 || rim_width > SS_ANNO_MAX_PEN_WIDTH) return DS_ERR_ARGUMENT;

    // With the hot spot at (5, 5) a pointer of 20 by 20 has the box (-5, -5) to (15, 15), and at
    // position (100, 100) it covers (95, 95) to (115, 115).
    const Point corner = Point{} - ToPoint(hot_spot);
    const Box around_position{corner, corner + Point{1.0 * width, 1.0 * height}};
    Mark mark{.laser = true, .points = CornersAt(around_position, position), .hidden = !show_here};
    if (picture_id) {
        mark.type = SS_ANNO_TYPE_PICTURE;
        mark.sub_type = picture_id;
        mark.picture = pictures_[picture_id];
    } else {
        mark.sub_type = SS_SHAPE_ELLIPSE;
        // Unlike in SetPen, a width of 0 is accepted here and gives a pointer without a rim.
        mark.pen = ToPen({SS_PEN_SOLID, rim_color, rim_width});
        mark.brush = {SS_BRUSH_SOLID, color};
    }

    // The old pointer goes only after all arguments have passed, so a refused call leaves it in
    // place. It must go before laser_ is overwritten, or its id would be lost and the mark could
    // no longer be moved or stopped from here.
    LaserPointerStop();
    laser_ = {Add(std::move(mark)), around_position};
    return laser_.id ? Refresh() : DS_ERR_FULL;
}

DsResult Model::LaserPointerMove(SsAnnoPoint position) {
    // The pointer may have gone since the last call, for example with its page, so its id is
    // looked up each time.
    if (RequireMarkOrLaser(0, 0, laser_.id) != VC_OK) return DS_ERR_NO_GESTURE;
    page_->SetPoints(laser_.id, CornersAt(laser_.around_position, position));
    callback_.OnAnnotUpdateNotify(0, 0, &laser_.id, 1, /*same_length=*/true);
    return Refresh();
}

DsResult Model::LaserPointerStop() {
    // Without a pointer nothing is removed and the call still succeeds, which is why
    // LaserPointerCreate can make it unconditionally.
    if (RequireMarkOrLaser(0, 0, laser_.id) == VC_OK) Remove({laser_.id}, /*lasers=*/true);
    return Refresh();
}

}  // namespace docformat
