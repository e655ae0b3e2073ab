#include "platform/video/send/input_picture.h"

#include "platform/video/picture/bgrx_to_i420.h"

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
    if (SizeOf(source) != SizeOf(*i420_)) return scaler_.Convert(source, *i420_);
    for (const Rows& run : changes)
        ConvertBgrxToI420(source, *i420_, run);
    return true;
}

}  // namespace video
