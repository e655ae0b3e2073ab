#pragma once

#include "platform/video/types.h"

namespace video {

// What a capture can be connected to.
class PictureSink {
public:
    virtual ~PictureSink() = default;

    // The picture is valid. A sink that is stopped drops it and answers QOR_V_ERR_STATE.
    virtual QOR_V_Result Consume(const QOR_V_Image& image) = 0;
};

}  // namespace video
