#pragma once

#include "t120/communication/h/bmp_data.h"
#include "tests/support/picture.h"

namespace test {

inline std::uint8_t* BytesOf(Picture& picture) {
    return reinterpret_cast<std::uint8_t*>(picture.pixels.data());
}

// A frame record over the picture's own pixels.
inline SsBmpData FrameOf(Picture& picture) {
    const auto width = static_cast<std::uint32_t>(picture.width);
    const auto height = static_cast<std::uint32_t>(picture.height);
    return {.size = width * height * SS_BYTES_PER_PIXEL,
            .pBuffer = BytesOf(picture),
            .iLineOffset = static_cast<std::int32_t>(width * SS_BYTES_PER_PIXEL),
            .uiBitCount = SS_BIT_COUNT,
            .uiBmpWidth = width,
            .uiBmpHeight = height};
}

}  // namespace test
