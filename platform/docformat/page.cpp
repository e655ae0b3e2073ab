/*
 * Keeps the marks of a page together with the gestures in progress, and records what must be
 * redrawn. Every visible change adds the affected box to a single damage box, usually with both
 * the old and the new bounds so that the old image is wiped too. TakeDamage hands that box over
 * and clears it. An open edit holds the original points by id, so replacing or removing a mark
 * also takes it out of the edit.
 */
#include "platform/docformat/page.h"

#include <algorithm>
#include <utility>

namespace docformat {

void Page::Resize(SsSize size) {
    if (size == size_) return;
    // The original points belong to the old size, so they must be put back before the marks are
    // rescaled.
    EndEdit(/*put_back=*/true);
    draft_.reset();
    band_.reset();
    for (Mark& mark : marks_) {
        mark.Rescale(size_, size);
    }
    size_ = size;
    DamageAll();
}

void Page::SetBackground(const std::uint8_t* pixels, SsSize size) {
    background_.assign(pixels, pixels + std::size_t{4} * size.cx * size.cy);
    Resize(size);
    // Resize returns early when the size is unchanged, but the new pixels need a full redraw even
    // then.
    DamageAll();
}

const Mark* Page::Find(std::uint32_t id) const {
    const auto found = std::ranges::find(marks_, id, &Mark::id);
    return found == marks_.end() ? nullptr : &*found;
}

std::vector<Mark>::iterator Page::Locate(std::uint32_t id) {
    return std::ranges::find(marks_, id, &Mark::id);
}

bool Page::Put(Mark mark) {
    const auto old = Locate(mark.id);
    // A full page still accepts a replacement, since that adds no mark.
    if (old == marks_.end() && marks_.size() >= SS_ANNO_MAX_MARKS) return false;

    Damage(mark.Bounds());
    if (old == marks_.end()) {
        marks_.push_back(std::move(mark));
        return true;
    }
    Damage(old->Bounds());
    // Otherwise a cancelled edit would put the old points back over the replacement.
    if (edit_) edit_->original_points.erase(mark.id);
    // The selection belongs to this page, so the flag of the incoming mark is ignored.
    mark.selected = old->selected;
    *old = std::move(mark);
    return true;
}

void Page::Remove(std::uint32_t id) {
    const auto mark = Locate(id);
    Damage(mark->Bounds());
    if (edit_) edit_->original_points.erase(id);
    marks_.erase(mark);
}

void Page::SetPoints(std::uint32_t id, std::vector<Point> points) {
    const auto mark = Locate(id);
    Damage(mark->Bounds());
    mark->points = std::move(points);
    Damage(mark->Bounds());
}

void Page::SetSelected(std::uint32_t id, bool selected) {
    const auto mark = Locate(id);
    if (std::exchange(mark->selected, selected) != selected) Damage(mark->Bounds());
}

void Page::SetDraft(std::optional<Mark> draft) {
    if (draft_) Damage(draft_->Bounds());
    draft_ = std::move(draft);
    if (draft_) Damage(draft_->Bounds());
}

void Page::SetBand(std::optional<Segment> band) {
    for (const std::optional<Segment>& shown : {band_, band}) {
        // The margin makes room for the width of the frame line.
        if (shown) Damage(Box::Between(shown->from, shown->to).Grown(1));
    }
    band_ = band;
}

void Page::EndEdit(bool put_back) {
    if (edit_ && put_back) {
        for (auto& [id, points] : edit_->original_points) {
            SetPoints(id, std::move(points));
        }
    }
    edit_.reset();
}

void Page::Damage(const Box& box) {
    // Distant changes merge into one box: (0, 0)-(10, 10) and (90, 90)-(100, 100) become (0,
    // 0)-(100, 100).
    damage_ = damage_ ? damage_->United(box) : box;
}

void Page::DamageAll() {
    Damage({{}, ToPoint({size_.cx, size_.cy})});
}

std::optional<Box> Page::TakeDamage() {
    return std::exchange(damage_, std::nullopt);
}

}  // namespace docformat
