/*
 * Copies rows of 32-bit pixels between drawables and a buffer that is either a memory file mapped
 * by both this process and the server, or plain heap memory whose content passes through the
 * socket. Resize chooses the kind whenever the buffer has to grow, and segment_ records the choice
 * for shared() to test. GetRows and PutRows first check the row range, then take the path that
 * fits the buffer. Both wait for the server's answer, so the pixels may be read or overwritten as
 * soon as they return.
 */
#include "platform/x11/image.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstring>

#include "platform/util/trace.h"
#include "platform/x11/rect.h"

namespace x11 {
namespace {

// The largest value that XCoordinate can carry. At this limit a picture has 32767 * 32767 * 4 =
// 4,294,705,156 bytes, so a byte offset from RowBytes still fits the 32-bit offset field of a
// shared memory request.
constexpr int kMaxSide = 32767;
constexpr std::uint32_t kAllPlanes = ~0u;
constexpr std::size_t kPutHeaderBytes = sizeof(xcb_put_image_request_t) + 4;  // with a big request's length

bool TakesFileDescriptors(const Connection& display) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(display.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
    // A descriptor can be passed over a Unix domain socket but not over TCP, so a remote display
    // stops here.
    if (address.ss_family != AF_UNIX || !display.Extension(xcb_shm_id)) return false;
    const auto version = display.Await(xcb_shm_query_version_reply, xcb_shm_query_version(display.get()));
    // Attaching by descriptor came with version 1.2 of the extension: 1.1 fails, 1.2 and 2.0 pass.
    return version && (version->major_version > 1 || version->minor_version >= 2);
}

bool IsTrueColourDepth(int depth) {
    return depth == 24 || depth == 32;
}

}  // namespace

bool Image::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    const std::size_t bytes = count * sizeof(std::uint32_t);
    // A smaller picture reuses the buffer: after 1920x1080 (8,294,400 bytes), 1280x720 (3,686,400
    // bytes) changes nothing but the width and height. When the buffer grows, Release must run
    // before capacity_bytes_ gets its new value, because it unmaps the old mapping by the old
    // length.
    if (bytes > capacity_bytes_) {
        Release();
        if (!AllocateShared(bytes)) {
            MC_TRACE(MC_TRACE_NORMAL, "[x11] ", "no shared memory: pictures go through the socket");
            plain_.resize(count);
            pixels_ = plain_.data();
        }
        capacity_bytes_ = bytes;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool Image::AllocateShared(std::size_t bytes) {
    if (!TakesFileDescriptors(display_)) return false;
    const int fd = memfd_create("screenshare-image", MFD_CLOEXEC);
    if (fd < 0) return false;
    // A new memory file is empty; without the ftruncate, touching the mapped pages would raise
    // SIGBUS.
    void* memory = ftruncate(fd, static_cast<off_t>(bytes)) == 0
                       ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                       : MAP_FAILED;
    if (memory == MAP_FAILED) {
        close(fd);
        return false;
    }

    // XCB closes the descriptor once it is sent.
    const xcb_shm_seg_t segment = display_.NewId();
    // Checked, because the server's answer decides which kind of buffer Resize ends up with. The
    // descriptor belongs to XCB from this call on, so the failure path unmaps the memory but must
    // not close fd again.
    if (!display_.Check(xcb_shm_attach_fd_checked(display_.get(), segment, fd, /*read_only=*/0))) {
        munmap(memory, bytes);
        return false;
    }
    // Stored only after the attach has succeeded: a segment_ other than XCB_NONE makes shared()
    // true, and Release would then detach and unmap.
    segment_ = segment;
    pixels_ = static_cast<std::uint32_t*>(memory);
    return true;
}

void Image::Release() {
    if (shared()) {
        xcb_shm_detach(display_.get(), segment_);
        // Without a flush the detach could sit in XCB's output buffer, and the server would keep
        // the old memory mapped meanwhile.
        display_.Flush();
        // The length is that of the mapping, which may be larger than the current picture.
        munmap(pixels_, capacity_bytes_);
    }
    plain_.clear();
    segment_ = XCB_NONE;
    pixels_ = nullptr;
    capacity_bytes_ = 0;
    width_ = height_ = 0;
}

bool Image::HasRows(int first_row, int row_count) const {
    // Subtracting, rather than adding first_row and row_count, keeps huge arguments from
    // overflowing. With 100 rows, (90, 10) passes and (90, 11) fails. Before the first Resize
    // height_ is 0 and nothing passes, so a null pixels_ is not reached.
    return first_row >= 0 && row_count > 0 && row_count <= height_ - first_row;
}

bool Image::GetRows(xcb_drawable_t from, int x, int y, int first_row, int row_count) {
    if (!HasRows(first_row, row_count)) return false;
    const auto c = display_.get();
    if (shared()) {
        const auto reply = display_.Await(
            xcb_shm_get_image_reply,
            xcb_shm_get_image(c, from, XCoordinate(x), XCoordinate(y + first_row), width_, row_count,
                              kAllPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_, RowBytes(first_row)));
        // The server has already written into the segment here, so a false result does not mean
        // that the rows kept their old content.
        return reply && IsTrueColourDepth(reply->depth) && reply->size == RowBytes(row_count);
    }

    const auto reply = display_.Await(
        xcb_get_image_reply, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, from, XCoordinate(x),
                                           XCoordinate(y + first_row), width_, row_count, kAllPlanes));
    if (!reply || !IsTrueColourDepth(reply->depth)) return false;
    // Tested before the copy: a server that packs its pixels in fewer than 4 bytes would send less
    // than the memcpy reads.
    if (static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) != RowBytes(row_count)) return false;
    std::memcpy(row(first_row), xcb_get_image_data(reply.get()), RowBytes(row_count));
    return true;
}

bool Image::PutRows(xcb_drawable_t to, xcb_gcontext_t gc, int depth, int x, int y, int first_row,
                    int row_count) const {
    if (!HasRows(first_row, row_count) || !IsTrueColourDepth(depth) || !display_.ok()) return false;
    const auto c = display_.get();
    if (shared()) {
        // The server is given the size of the whole picture and picks the rows from first_row on,
        // so the offset stays 0. GetRows instead describes just the wanted rows and passes the
        // byte offset of the first.
        return display_.Check(xcb_shm_put_image_checked(c, to, gc, width_, height_, 0, first_row, width_,
                                                        row_count, XCoordinate(x), XCoordinate(y + first_row),
                                                        depth, XCB_IMAGE_FORMAT_Z_PIXMAP, /*send_event=*/0,
                                                        segment_, /*offset=*/0));
    }

    // XCB gives the limit in units of 4 bytes. A limit with no room for the header and one row is
    // refused, which also keeps the division below from yielding 0 and the loop from standing
    // still.
    const std::size_t request_bytes = std::size_t{xcb_get_maximum_request_length(c)} * 4;
    if (request_bytes < kPutHeaderBytes + RowBytes(1)) return false;
    // With a limit of 65535 units, 262,140 bytes, and a width of 1920, a row takes 7680 bytes and
    // (262,140 - 28) / 7680 gives 34 rows. A picture of 1080 rows then needs 32 requests, the last
    // with 26 rows.
    const int rows_per_request = static_cast<int>((request_bytes - kPutHeaderBytes) / RowBytes(1));
    for (int top = first_row, end = first_row + row_count; top < end; top += rows_per_request) {
        const int rows = std::min(rows_per_request, end - top);
        const auto cookie = xcb_put_image_checked(
            c, XCB_IMAGE_FORMAT_Z_PIXMAP, to, gc, width_, rows, XCoordinate(x), XCoordinate(y + top), 0,
            depth, RowBytes(rows), reinterpret_cast<const std::uint8_t*>(row(top)));
        // A failure leaves the bands already sent in the drawable.
        if (!display_.Check(cookie)) return false;
    }
    return true;
}

}  // namespace x11
