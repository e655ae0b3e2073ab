/*
 * Keeps the row ranges that the latest pictures changed in a ring, and answers a reader that holds
 * an older picture with one range covering them all.
 */
#include "platform/capture/picture_history.h"

#include <algorithm>
#include <limits>

namespace capture {

Rows Unite(const Rows& a, const Rows& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int first = std::min(a.first, b.first);
    // The rows between count too: {2, 1} and {10, 2} give {2, 10}.
    return {first, std::max(a.end(), b.end()) - first};
}

void PictureHistory::Change(const Rows& rows) {
    if (rows.empty()) return;
    // After the last number comes 1 again, and every earlier number counts as unknown.
    last_ = last_ == std::numeric_limits<std::uint32_t>::max() ? 1 : last_ + 1;
    changes_[last_ % kRemembered] = rows;
}

Rows PictureHistory::Since(std::uint32_t since) const {
    const Rows everything{0, height_};
    if (since == 0 || since > last_ || last_ - since >= kRemembered) return everything;
    Rows changed;
    // With 20 the last and 18 known, slots 4 and 3 are united; with 20 known, nothing is.
    for (std::uint32_t picture = last_; picture != since; --picture) {
        changed = Unite(changed, changes_[picture % kRemembered]);
    }
    return changed;
}

}  // namespace capture
