#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/docformat/mark.h"

namespace docformat {

// Marks that are being moved or resized.
struct Edit {
    std::map<std::uint32_t, std::vector<Point>> original_points;  // by id; each mark is on the page
    Box original_frame;
    Point start;
    std::int32_t grip_x = SS_GRIP_NONE;
    std::int32_t grip_y = SS_GRIP_NONE;
};

// All that is drawn, and which part of it has changed since it was last drawn.
class Page {
public:
    explicit Page(SsSize size) : size_(size) {}

    // That of the background image, when there is one.
    SsSize size() const { return size_; }
    // The marks keep their places; a gesture that is under way is cancelled.
    void Resize(SsSize size);

    // Packed 32-bit rows; empty when there is no image.
    const std::vector<std::uint8_t>& background() const { return background_; }
    void SetBackground(const std::uint8_t* pixels, SsSize size);

    // Bottom first. A pointer into them lasts until a mark is added or removed.
    const std::vector<Mark>& marks() const { return marks_; }
    const Mark* Find(std::uint32_t id) const;
    // Adds the mark, or replaces the one with its id. False when the page is full.
    bool Put(Mark mark);
    // For these three the mark must exist.
    void Remove(std::uint32_t id);
    void SetPoints(std::uint32_t id, std::vector<Point> points);
    void SetSelected(std::uint32_t id, bool selected);

    // ---- Gestures

    const std::optional<Mark>& draft() const { return draft_; }
    void SetDraft(std::optional<Mark> draft);

    const std::optional<Segment>& band() const { return band_; }
    void SetBand(std::optional<Segment> band);

    // A mark that is replaced or removed meanwhile drops out of it.
    const std::optional<Edit>& edit() const { return edit_; }
    void StartEdit(Edit edit) { edit_ = std::move(edit); }
    void EndEdit(bool put_back);

    // ---- Damage

    void DamageAll();
    std::optional<Box> TakeDamage();

private:
    std::vector<Mark>::iterator Locate(std::uint32_t id);
    void Damage(const Box& box);

    SsSize size_;
    std::vector<std::uint8_t> background_;
    std::vector<Mark> marks_;
    std::optional<Mark> draft_;
    std::optional<Segment> band_;  // from corner to corner
    std::optional<Edit> edit_;
    std::optional<Box> damage_;
};

}  // namespace docformat
