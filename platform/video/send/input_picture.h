#pragma once

#include "platform/video/codec/picture_encoder.h"
#include "platform/video/picture/last_picture.h"
#include "platform/video/picture/scaler.h"

namespace video {

// The encoder's current picture as I420, kept up to date by converting only what changes.
class InputPicture {
public:
    explicit InputPicture(Size size) : i420_(AllocateFrame(size, AV_PIX_FMT_YUV420P)) {}

    // False when the picture is the same as the one before.
    bool Update(const QOR_V_Image& image);

    // Null before the first picture, and after one that could not be converted.
    AVFrame* frame() const { return valid_ ? i420_.get() : nullptr; }

private:
    bool Convert(const std::vector<Rows>& changes);

    LastPicture last_;
    Frame i420_;
    bool valid_ = false;
    Scaler scaler_;  // for a picture of another size
};

}  // namespace video
