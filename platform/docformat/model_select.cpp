// Finding marks, selecting them, and moving and resizing them.

#include <algorithm>

#include "platform/docformat/model.h"

namespace docformat {
namespace {

bool IsFilter(std::uint32_t filter) {
    return filter <= SS_MARKS_OF_OTHERS;
}

// Comparing the two truth values covers both remaining filters. For a mark of user 7 and a `user`
// of 7 the left side is true, so SS_MARKS_OF_USER lets it through and SS_MARKS_OF_OTHERS does not.
bool Passes(const Mark& mark, std::uint32_t filter, std::uint32_t user) {
    return filter == SS_MARKS_OF_ANYONE || (mark.user == user) == (filter == SS_MARKS_OF_USER);
}

bool IsGrip(std::int32_t grip) {
    return grip >= SS_GRIP_LOW && grip <= SS_GRIP_HIGH;
}

// On entry `*count` is the room in `ids`; on return it is the number found, even when that is
// larger. With room for 2 and 5 found, 2 ids are copied, `*count` becomes 5 and the result is
// DS_ERR_MORE_IDS. Null `ids` with a count of 0 just asks for the number.
DsResult CopyOut(const std::vector<std::uint32_t>& found, std::uint32_t* ids, std::uint32_t* count) {
    if (!count || (!ids && *count > 0)) return DS_ERR_ARGUMENT;
    const std::size_t room = *count;
    std::copy_n(found.begin(), std::min(room, found.size()), ids);
    *count = static_cast<std::uint32_t>(found.size());
    return found.size() <= room ? VC_OK : DS_ERR_MORE_IDS;
}

std::optional<Handle> HandleAt(const Mark& mark, Point point) {
    for (const Handle& handle : mark.Handles()) {
        // This is the same square that PaintSelection draws, so what is seen is what can be
        // gripped. Where squares overlap, the first handle wins.
        if (Box{handle.at, handle.at}.Grown(kHandleRadius).Contains(point)) return handle;
    }
    return std::nullopt;
}

// How far a coordinate follows the dragged side of the range from `low` to `high`: 1 on that side, 0 on
// the opposite one.
double Pull(double value, double low, double high, std::int32_t grip) {
    if (grip == SS_GRIP_NONE) return 0;
    // A flat range has no opposite side, and the division below would be by zero. All its points
    // follow the drag in full.
    if (low == high) return 1;
    // With a range from 100 to 300, a value of 150 gets 50 / 200 = 0.25 for the high grip and 0.75
    // for the low one. A drag of 40 therefore moves it by 10 or by 30.
    return (grip == SS_GRIP_HIGH ? value - low : high - value) / (high - low);
}

Point Dragged(Point point, const Edit& edit, Point drag) {
    // Without a grip on either axis this is a move, and the drag applies in full. With a grip on
    // one axis only, Pull gives 0 for the other, which stays as it was.
    if (edit.grip_x == SS_GRIP_NONE && edit.grip_y == SS_GRIP_NONE) return Clamp(point + drag);
    const Box& frame = edit.original_frame;
    return Clamp(point + Point{drag.x * Pull(point.x, frame.low.x, frame.high.x, edit.grip_x),
                               drag.y * Pull(point.y, frame.low.y, frame.high.y, edit.grip_y)});
}

}  // namespace

// ---- Hit tests

template <class Area>
DsResult Model::ListTouching(const Area& area, std::uint32_t filter, std::uint32_t user, Ids& found) const {
    // An unknown filter leaves `found` as it was.
    if (!IsFilter(filter)) return DS_ERR_ARGUMENT;
    found = Gather([&](const Mark& mark) { return Passes(mark, filter, user) && mark.Touches(area); });
    return VC_OK;
}

IDsFormat::Id Model::HitTest(Id doc, Id page, SsAnnoPoint point, std::uint32_t filter, std::uint32_t user,
                             std::int32_t* grip_x, std::int32_t* grip_y) {
    const Point at = ToPoint(point);
    Ids touched;
    // The point is tested as a segment of zero length. A wrong page or filter gives 0, the same
    // answer as hitting nothing, and the grips are then not written.
    if (!IsPage(doc, page) || ListTouching(Segment{at, at}, filter, user, touched) != VC_OK) return 0;

    // Handles are drawn above every mark.
    const Ids held = Gather(
        [&](const Mark& mark) { return mark.selected && Passes(mark, filter, user) && HandleAt(mark, at); });
    if (held.empty() && touched.empty()) return 0;

    // `held` contains only marks for which HandleAt found a handle, so the second lookup can be
    // dereferenced. A held handle takes precedence over whatever mark lies under the point;
    // without one, both grips are SS_GRIP_NONE, which EditAnnotStart takes as a move.
    const Handle handle =
        held.empty() ? Handle{at, SS_GRIP_NONE, SS_GRIP_NONE} : *HandleAt(*page_->Find(held[0]), at);
    if (grip_x) *grip_x = handle.grip_x;
    if (grip_y) *grip_y = handle.grip_y;
    return held.empty() ? touched[0] : held[0];
}

DsResult Model::HitTestRect(Id doc, Id page, SsRect rect, std::uint32_t filter, std::uint32_t user, Id* ids,
                            std::uint32_t* count) {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    const Box box = Box::Between(ToPoint({rect.left, rect.top}), ToPoint({rect.right, rect.bottom}));
    Ids found;
    const DsResult result = ListTouching(box, filter, user, found);
    return result == VC_OK ? CopyOut(found, ids, count) : result;
}

DsResult Model::HitTestLine(Id doc, Id page, SsAnnoPoint from, SsAnnoPoint to, std::uint32_t filter,
                            std::uint32_t user, Id* ids, std::uint32_t* count) {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    Ids found;
    const DsResult result = ListTouching(Segment{ToPoint(from), ToPoint(to)}, filter, user, found);
    return result == VC_OK ? CopyOut(found, ids, count) : result;
}

// ---- The selection

DsResult Model::Select(const Ids& ids, bool selected) {
    // SetSelected needs marks that exist, so the ids must come from Gather or have passed Require.
    // The callback is not told of a selection, only of the redrawn area.
    for (const Id id : ids) {
        page_->SetSelected(id, selected);
    }
    return Refresh();
}

DsResult Model::SelectStart(Id doc, Id page, SsAnnoPoint point) {
    if (!CanDrawOn(doc, page)) return DS_ERR_NO_PAGE;
    // The band starts with both corners on one point. SelectUpdate moves the second corner, and no
    // mark is selected before SelectDone.
    page_->SetBand(Segment{ToPoint(point), ToPoint(point)});
    return Refresh();
}

DsResult Model::SelectUpdate(SsAnnoPoint point) {
    if (!page_ || !page_->band()) return DS_ERR_NO_GESTURE;
    page_->SetBand(Segment{page_->band()->from, ToPoint(point)});
    return Refresh();
}

DsResult Model::SelectDone(bool cancel, std::uint32_t filter, std::uint32_t user, Id* ids,
                           std::uint32_t* count) {
    if (!page_ || !page_->band()) return DS_ERR_NO_GESTURE;

    Ids found;
    if (!cancel) {
        const Box box = Box::Between(page_->band()->from, page_->band()->to);
        // A bad filter returns before the band is removed, so the gesture is still open and
        // SelectDone can be called again.
        if (const DsResult result = ListTouching(box, filter, user, found); result != VC_OK) return result;
        // The old selection is dropped only when the gesture is not cancelled. After a cancel
        // `found` is empty, so the selection stays as it was.
        Select(ListedOrSelected(nullptr, 0), false);
    }
    page_->SetBand(std::nullopt);
    // This also redraws the area the band has left, even when nothing was found.
    Select(found, true);
    // The selection is made by now, so DS_ERR_MORE_IDS concerns only the copied list. A null
    // `count` means that the caller does not want the ids.
    return count ? CopyOut(found, ids, count) : VC_OK;
}

DsResult Model::SelectAnnot(Id doc, Id page, Id id) {
    const DsResult result = Require(doc, page, id);
    return result == VC_OK ? Select({id}, true) : result;
}

DsResult Model::SelectAnnots(Id doc, Id page, const Id* ids, std::uint32_t count, std::uint32_t filter,
                             std::uint32_t user, bool add) {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    if (!IsFilter(filter)) return DS_ERR_ARGUMENT;

    // Null `ids` stands for every mark that passes the filter. A listed mark must pass it as well.
    const auto is_wanted = [&](const Mark& mark) {
        return Passes(mark, filter, user) && (!ids || std::find(ids, ids + count, mark.id) != ids + count);
    };
    // Only unwanted marks are switched off. With 1 and 2 selected and 2 and 3 wanted, 1 goes off
    // and 3 goes on, while 2 is never touched and causes no damage.
    if (!add) Select(Gather([&](const Mark& mark) { return !is_wanted(mark); }), false);
    return Select(Gather(is_wanted), true);
}

DsResult Model::UnSelectAnnot(Id doc, Id page, Id id) {
    const DsResult result = Require(doc, page, id);
    return result == VC_OK ? Select({id}, false) : result;
}

DsResult Model::UnSelectAnnots(Id doc, Id page, const Id* ids, std::uint32_t count, bool all) {
    if (!IsPage(doc, page)) return DS_ERR_NO_PAGE;
    // Null `ids` would make ListedOrSelected return the whole selection, so that has to be asked
    // for with `all`, which also overrides a given list.
    if (!ids && !all) return DS_ERR_ARGUMENT;
    return Select(ListedOrSelected(all ? nullptr : ids, count), false);
}

// ---- Moving and resizing

DsResult Model::EditAnnotStart(Id doc, Id page, const Id* ids, std::uint32_t count, std::int32_t grip_x,
                               std::int32_t grip_y, SsAnnoPoint point) {
    if (!CanDrawOn(doc, page)) return DS_ERR_NO_PAGE;
    if (!IsGrip(grip_x) || !IsGrip(grip_y)) return DS_ERR_ARGUMENT;
    const Ids held = ListedOrSelected(ids, count);
    if (held.empty()) return DS_ERR_NOT_FOUND;

    // An edit that is still open is undone first. Otherwise its half-moved points would be
    // recorded below as the originals.
    page_->EndEdit(/*put_back=*/true);
    // The frame starts as that of the first mark, so that the union covers the held marks and
    // nothing else. All of them are resized relative to this common frame.
    Edit edit{{}, page_->Find(held[0])->Frame(), ToPoint(point), grip_x, grip_y};
    for (const Id id : held) {
        const Mark& mark = *page_->Find(id);
        edit.original_points[id] = mark.points;
        edit.original_frame = edit.original_frame.United(mark.Frame());
    }
    page_->StartEdit(std::move(edit));
    return Refresh();
}

DsResult Model::EditAnnotUpdate(SsAnnoPoint point) {
    if (!page_ || !page_->edit()) return DS_ERR_NO_GESTURE;

    const Edit& edit = *page_->edit();
    // The points are a copy, and each update starts again from the originals, so nothing
    // accumulates. With a start at x = 10, updates to 25 and then 12 put the marks 15 and then 2
    // from where they began.
    for (auto [id, points] : edit.original_points) {
        for (Point& moved : points) {
            moved = Dragged(moved, edit, ToPoint(point) - edit.start);
        }
        page_->SetPoints(id, std::move(points));
    }
    return Refresh();
}

DsResult Model::EditAnnotDone(bool cancel) {
    if (!page_ || !page_->edit()) return DS_ERR_NO_GESTURE;

    Ids changed;
    for (const auto& [id, points] : page_->edit()->original_points) {
        // The comparison must precede EndEdit, which discards the originals. Marks dragged back to
        // where they started are not reported, and neither is anything after a cancel.
        if (!cancel && page_->Find(id)->points != points) changed.push_back(id);
    }
    page_->EndEdit(/*put_back=*/cancel);
    if (!changed.empty()) {
        callback_.OnAnnotUpdateNotify(doc_id_, page_id_, changed.data(),
                                      static_cast<std::int32_t>(changed.size()), /*same_length=*/false);
    }
    return Refresh();
}

}  // namespace docformat
