#include "platform/video/send/input_picture.h"

#include <algorithm>

namespace video {

bool InputPicture::Update(const QOR_V_Image& image) {
    std::vector<Rows> changes = last_.Update(image);
    if (!valid_) changes = {{0, last_.frame().height}};
    if (changes.empty()) return false;
    valid_ = Convert(changes);
    return true;
}

bool InputPicture::Convert(const std::vector<Rows>& changes) {
    const AVFrame& source = last_.frame();
    if (SizeOf(source) != SizeOf(*i420_)) return other_scaler_.Convert(source, *i420_);

    // On several threads a whole picture costs less than half of it band by band, as when it scrolls.
    int changed_rows = 0;
    for (const Rows& run : changes)
        changed_rows += run.count();
    if (2 * changed_rows > source.height) return whole_scaler_.Convert(source, *i420_);

    for (const Rows& run : changes) {
        for (int top = run.first; top < run.end; top += LastPicture::kBandHeight) {
            const Rows band{top, std::min(top + LastPicture::kBandHeight, run.end)};
            Scaler& scaler = band.count() == LastPicture::kBandHeight ? band_scaler_ : other_scaler_;
            if (!scaler.ConvertBand(source, *i420_, band)) return false;
        }
    }
    return true;
}

}  // namespace video
