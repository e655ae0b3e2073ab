/*
 * Lays each picture out in the window and draws either the whole window or only the rows that
 * changed. Consume polls the window, compares the new layout with the last one and lets last_ work
 * out the changes, then DrawAll or DrawChanges passes rows through Draw to the surface. New
 * parameters or a new corner only change what LayOut gives, so they show with the next picture.
 */
#include "platform/video/display/render.h"

#include <algorithm>
#include <utility>

namespace video {
namespace {

// The rows of the scaled picture on which these rows of the original have any bearing.
Rows ScaledRows(Rows rows, std::int64_t height, std::int64_t scaled_height) {
    constexpr int kFilterReach = 2;
    // Widened before and after scaling, which also covers what the divisions round off. From 1080
    // rows to 540, rows 100 to 110 become 98 * 540 / 1080 - 2 = 47 to 112 * 540 / 1080 + 2 = 58.
    const auto first = (rows.first - kFilterReach) * scaled_height / height - kFilterReach;
    const auto end = (rows.end + kFilterReach) * scaled_height / height + kFilterReach;
    return {static_cast<int>(std::max<std::int64_t>(first, 0)),
            static_cast<int>(std::min(end, scaled_height))};
}

}  // namespace

QOR_V_Result Render::Consume(const QOR_V_Image& image) {
    const std::lock_guard lock(mutex_);
    if (!running_) return QOR_V_ERR_STATE;
    const auto window = surface_->Poll();
    if (!window) return QOR_V_ERR_DEVICE;

    const Layout layout = LayOut(SizeOf(image), window->size);
    // The flag is cleared before drawing starts, so an exception on the way leaves it false and
    // the next picture is drawn whole.
    const bool only_changes =
        std::exchange(window_is_current_, false) && !window->exposed && layout == layout_;
    layout_ = layout;
    const std::vector<Rows> changes = last_.Update(image);
    window_is_current_ = only_changes ? DrawChanges(changes) : DrawAll();
    return window_is_current_ ? QOR_V_OK : QOR_V_ERR_DEVICE;
}

Render::Layout Render::LayOut(Size picture, Size window) const {
    const bool fit = params_.display_mode == QOR_V_DISPLAY_FIT;
    // A corner of (100, 50) places the picture at (-100, -50), which brings that pixel of it to
    // the window's origin.
    return {window, picture, fit ? Letterbox(picture, window) : Placement{-corner_x_, -corner_y_, picture}};
}

bool Render::DrawAll() {
    const Size size = layout_.place.size;
    scaled_ = size == layout_.picture ? nullptr : AllocateFrame(size, kBgrx);
    // Clear comes first because it gives the canvas the size that Draw clips to. The whole height
    // is shown, so that the bars are painted too.
    return surface_->Clear(layout_.window) && Draw({0, layout_.picture.height}) &&
           surface_->Show({0, layout_.window.height});
}

// One request shows them all, so that the window never holds parts of two pictures.
bool Render::DrawChanges(const std::vector<Rows>& changes) {
    // Grows into one span: rows 10 to 20 and 50 to 60 are shown as 10 to 60. The start comes from
    // the first span that is not empty, so the changes must run from top to bottom.
    Rows touched;
    for (const Rows& change : changes) {
        const auto rows = Draw(change);
        if (!rows) return false;
        if (touched.count() == 0) touched = *rows;
        touched.end = std::max(touched.end, rows->end);
    }
    return surface_->Show(touched);
}

std::optional<Rows> Render::Draw(Rows picture_rows) {
    if (!scaled_) return surface_->Draw(last_.frame(), picture_rows, layout_.place);
    const Rows rows = ScaledRows(picture_rows, layout_.picture.height, scaled_->height);
    if (!scaler_.ScaleRows(last_.frame(), *scaled_, rows)) return std::nullopt;
    return surface_->Draw(*scaled_, rows, layout_.place);
}

std::shared_ptr<Object> Render::ExchangeStream(const std::shared_ptr<Object>& stream) {
    const std::lock_guard lock(mutex_);
    // Only a weak reference is kept, so this gives null when the earlier stream has already been
    // destroyed.
    return std::exchange(stream_, stream).lock();
}

QOR_V_Result Render::SetParams(const QOR_V_RenderParams& params) {
    if (params.display_mode != QOR_V_DISPLAY_FIT && params.display_mode != QOR_V_DISPLAY_REGION) {
        return QOR_V_ERR_PARAM;
    }
    const std::lock_guard lock(mutex_);
    params_ = params;
    return QOR_V_OK;
}

QOR_V_RenderParams Render::params() const {
    const std::lock_guard lock(mutex_);
    return params_;
}

void Render::SetCorner(int x, int y) {
    constexpr int kOutOfSight = 1 << 16;  // beyond every picture and window, yet safe to compute with
    const std::lock_guard lock(mutex_);
    corner_x_ = std::clamp(x, -kOutOfSight, kOutOfSight);
    corner_y_ = std::clamp(y, -kOutOfSight, kOutOfSight);
}

Render::Region Render::region() const {
    const std::lock_guard lock(mutex_);
    const auto& [window, picture, place] = layout_;
    // Before the first picture there is no layout, and the divisions below would be by zero.
    if (picture == Size{}) return {};
    // The side that fills the window has not been rounded.
    const float scale = place.size.width == window.width
                            ? static_cast<float>(place.size.width) / static_cast<float>(picture.width)
                            : static_cast<float>(place.size.height) / static_cast<float>(picture.height);
    return {place.x, place.y, scale};
}

}  // namespace video
