#pragma once

#include <memory>

#include "platform/video/picture/frame.h"

struct SwsContext;

namespace video {

// Converts between pixel formats and sizes. Setting up is dear, so keep one for each recurring conversion.
// The calls return false for a conversion that libswscale cannot do.
class Scaler {
public:
    // `to` comes from AllocateFrame, here and in ScaleRows.
    bool Convert(const AVFrame& from, AVFrame& to);

    // From BGRX to BGRX: computes only these rows of `to`, exactly as Convert would.
    bool ScaleRows(const AVFrame& from, AVFrame& to, Rows rows);

    // To BGRX in memory without padding: no byte outside `size` is touched.
    bool ConvertInto(const AVFrame& from, std::uint8_t* to, Size size, std::size_t stride);

private:
    struct Layout {
        Size size;
        AVPixelFormat format = AV_PIX_FMT_NONE;
        AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
        bool full_range = false;

        bool operator==(const Layout&) const = default;
    };
    struct FreeContext {
        void operator()(SwsContext* context) const;
    };

    static Layout LayoutOf(const AVFrame& frame);
    bool Prepare(const Layout& from, const Layout& to);
    bool Run(const std::uint8_t* const* from, const int* from_strides, std::uint8_t* const* to,
             const int* to_strides);

    Layout from_;
    Layout to_;
    std::unique_ptr<SwsContext, FreeContext> context_;
    Frame padded_;  // ConvertInto's way round for rows that the vector code would overrun
};

}  // namespace video
