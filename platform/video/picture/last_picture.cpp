#include "platform/video/picture/last_picture.h"

#include <algorithm>
#include <cstring>

namespace video {

std::vector<Rows> LastPicture::Update(const QOR_V_Image& image) {
    const Size size = SizeOf(image);
    const bool new_size = !frame_ || SizeOf(*frame_) != size;
    if (new_size) frame_ = AllocateFrame(size, kBgrx);

    std::vector<Rows> changes;
    for (int top = 0; top < size.height; top += kBandHeight) {
        const Rows band{top, std::min(top + kBandHeight, size.height)};
        if (!new_size && !Differs(image, band)) continue;
        Copy(image, band);
        if (changes.empty() || changes.back().end != top) changes.push_back(band);
        changes.back().end = band.end;
    }
    return changes;
}

bool LastPicture::Differs(const QOR_V_Image& image, Rows rows) const {
    const std::size_t stride = SizeOf(image).bgrx_stride();
    for (int y = rows.first; y < rows.end; ++y) {
        if (std::memcmp(RowOf(*frame_, y), image.pixels + y * stride, stride) != 0) return true;
    }
    return false;
}

void LastPicture::Copy(const QOR_V_Image& image, Rows rows) {
    const std::size_t stride = SizeOf(image).bgrx_stride();
    for (int y = rows.first; y < rows.end; ++y) {
        std::memcpy(RowOf(*frame_, y), image.pixels + y * stride, stride);
    }
}

}  // namespace video
