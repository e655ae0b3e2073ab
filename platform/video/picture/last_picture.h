#pragma once

#include <vector>

#include "platform/video/picture/frame.h"

namespace video {

// A copy of the latest picture, which tells where the next one differs.
class LastPicture {
public:
    // Changes are found in bands of this many rows.
    static constexpr int kBandHeight = 16;

    // Takes the picture over and gives the runs of bands that changed, top first: all for a new size.
    std::vector<Rows> Update(const QOR_V_Image& image);

    // Only after an Update.
    const AVFrame& frame() const { return *frame_; }

private:
    bool Differs(const QOR_V_Image& image, Rows rows) const;
    void Copy(const QOR_V_Image& image, Rows rows);

    Frame frame_;
};

}  // namespace video
