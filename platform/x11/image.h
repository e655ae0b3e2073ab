#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/x11/connection.h"

namespace x11 {

// Pixels on their way to or from the server: 0xXXRRGGBB words, top row first, rows packed. They lie in memory
// shared with the server where it can take a file descriptor, and travel through the socket otherwise.
// Drawables must be 24 or 32 bits deep. One thread at a time; the connection outlives the image.
class Image {
public:
    explicit Image(const Connection& display) : display_(display) {}
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() { Release(); }

    // Leaves the pixels undefined when the size changes. Allocates only to grow. False, with nothing changed,
    // for a size that X cannot have.
    bool Resize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return width_ * static_cast<int>(sizeof(std::uint32_t)); }
    bool shared() const { return segment_ != XCB_NONE; }
    std::uint32_t* row(int y) { return pixels_ + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* row(int y) const { return pixels_ + static_cast<std::size_t>(y) * width_; }

    // In all four, (x, y) is where the image's top left corner lies in the drawable. They return when the
    // server has finished with the pixels; false when it refused or has gone.
    bool Get(xcb_drawable_t from, int x, int y) { return GetRows(from, x, y, 0, height_); }
    bool GetRows(xcb_drawable_t from, int x, int y, int first_row, int row_count);
    bool Put(xcb_drawable_t to, xcb_gcontext_t gc, int depth, int x, int y) const {
        return PutRows(to, gc, depth, x, y, 0, height_);
    }
    bool PutRows(xcb_drawable_t to, xcb_gcontext_t gc, int depth, int x, int y, int first_row,
                 int row_count) const;

private:
    bool AllocateShared(std::size_t bytes);
    void Release();
    bool HasRows(int first_row, int row_count) const;
    std::size_t RowBytes(int row_count) const { return static_cast<std::size_t>(row_count) * stride(); }

    const Connection& display_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t* pixels_ = nullptr;  // the mapping of segment_, or plain_
    std::size_t capacity_bytes_ = 0;
    std::uint32_t segment_ = XCB_NONE;
    std::vector<std::uint32_t> plain_;
};

}  // namespace x11
