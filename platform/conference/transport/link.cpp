/*
 * Runs one connection on the I/O thread: bytes are read into the frame reader and its frames
 * handed to on_frame, while Send queues packets that Write gathers and sends. One read and one
 * write at most are under way, each started by the end of the one before. The mutex covers just
 * the queue and its counters, since Send may come from other threads. The single timer serves both
 * the stall watch and the delay of a closing link.
 */
#include "platform/conference/transport/link.h"

#include <fcntl.h>
#include <sys/un.h>

#include <asio/post.hpp>

#include "platform/conference/transport/log.h"

namespace conference {
namespace {

// A packet is taken while less than this is waiting, so even the largest gets through.
constexpr std::size_t kMediaBacklog = 4 << 20;
constexpr std::size_t kOtherBacklog = 64 << 20;  // room for a whole registry

constexpr std::size_t kPacketsPerWrite = 64;
constexpr std::chrono::seconds kLinger{1};

}  // namespace

std::optional<Socket::endpoint_type> EndpointAt(const std::string& path) {
    // One byte is left for the terminating zero: where sun_path has 108 bytes, the longest path
    // has 107.
    if (path.size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
    return Socket::endpoint_type(path);
}

void KeepFromChildren(int descriptor) {
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

Link::Link(Socket socket, std::chrono::milliseconds stall_limit)
    : socket_(std::move(socket)), timer_(socket_.get_executor()), stall_limit_(stall_limit) {}

void Link::Start(Handlers handlers) {
    handlers_ = std::move(handlers);
    Read();
}

void Link::Read() {
    const auto room = reader_.Room();
    socket_.async_read_some(asio::buffer(room.data(), room.size()),
                            [this, self = shared_from_this()](std::error_code error, std::size_t count) {
                                if (error) return Close();
                                reader_.Commit(count);
                                HandleFrames();
                            });
}

void Link::HandleFrames() {
    while (!paused_ && !closing_) {
        const auto frame = reader_.Next();
        // Reading starts again only when the buffer holds no whole frame, because Room would
        // invalidate a frame still in use.
        if (!frame && !reader_.malformed()) return Read();
        if (!frame || !Handle(*frame)) return CloseBecause("it sent a malformed frame");
    }
}

bool Link::Handle(const Frame& frame) {
    // An exception costs this one frame; true keeps the link from treating it as malformed.
    try {
        return handlers_.on_frame(frame);
    } catch (const std::exception& error) {
        CONFERENCE_TRACE(ERROR, "a frame was lost: " << error.what());
        return true;
    }
}

void Link::Resume() {
    // Frames already in the buffer come first; HandleFrames reads on after them.
    if (std::exchange(paused_, false)) HandleFrames();
}

MC_Result Link::Send(Packet packet) {
    const std::lock_guard lock(mutex_);
    if (!accepting_) return MC_ERR_DISCONNECTED;

    const bool media = IsMedia(packet->kind);
    if (media && media_bytes_ >= kMediaBacklog) return MC_ERR_CONGESTED;
    if (other_bytes_ >= kOtherBacklog) {
        // Cleared here so that the closing is posted once and later calls answer
        // MC_ERR_DISCONNECTED. It is posted because on_closed must not run inside Send.
        accepting_ = false;
        asio::post(timer_.get_executor(),
                   [self = shared_from_this()] { self->CloseBecause("it lags too far"); });
        return MC_ERR_CONGESTED;
    }

    (media ? media_bytes_ : other_bytes_) += packet->bytes.size();
    queue_.push_back(std::move(packet));
    // Posted, so that all the packets of one picture leave in one write.
    if (!std::exchange(writing_, true)) {
        asio::post(timer_.get_executor(), [self = shared_from_this()] { self->Write(); });
    }
    return MC_OK;
}

void Link::Write() {
    gather_.clear();
    {
        const std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < std::min(queue_.size(), kPacketsPerWrite); ++i) {
            gather_.push_back(asio::buffer(queue_[i]->bytes) + (i == 0 ? front_written_ : 0));
        }
        // Cleared under the same lock that saw the queue empty, so a packet queued just afterwards
        // posts a new Write.
        writing_ = !gather_.empty();
    }
    write_pending_ = !gather_.empty();
    if (!write_pending_) return closing_ ? Close() : void();

    write_began_ = std::chrono::steady_clock::now();
    WatchForStall();
    socket_.async_write_some(gather_,
                             [this, self = shared_from_this()](std::error_code error, std::size_t count) {
                                 // A peer that has gone may have left frames to handle, so it is the reading
                                 // side that closes.
                                 if (error) {
                                     StopSending();
                                 } else {
                                     Consume(count);
                                 }
                                 Write();
                             });
}

void Link::Consume(std::size_t written) {
    const std::lock_guard lock(mutex_);
    front_written_ += written;
    // A write may end inside a packet. With packets of 100 and 300 bytes and 250 written, the
    // first is dropped and front_written_ becomes 150, where the next write starts.
    while (!queue_.empty() && front_written_ >= queue_.front()->bytes.size()) {
        const PacketData& packet = *queue_.front();
        front_written_ -= packet.bytes.size();
        (IsMedia(packet.kind) ? media_bytes_ : other_bytes_) -= packet.bytes.size();
        queue_.pop_front();
    }
}

void Link::StopSending() {
    const std::lock_guard lock(mutex_);
    accepting_ = false;
    queue_.clear();
}

// One wait serves many writes: setting a timer for each would double the system calls.
void Link::WatchForStall() {
    // Once the link is closing, the timer holds the linger delay, which a new expiry would cancel.
    if (closing_ || std::exchange(watching_, true)) return;
    timer_.expires_at(write_began_ + stall_limit_);
    timer_.async_wait([this, self = shared_from_this(), watched = write_began_](std::error_code cancelled) {
        watching_ = false;
        if (cancelled || !write_pending_) return;
        // The same start time means that this write has taken nothing for the whole limit. With a
        // limit of 10 s, a write begun at 8 s is found pending at 10 s and watched until 18 s.
        if (write_began_ == watched) return CloseBecause("it has stopped reading");
        WatchForStall();
    });
}

void Link::CloseWhenWritten() {
    if (std::exchange(closing_, true)) return;
    timer_.expires_after(kLinger);
    timer_.async_wait([self = shared_from_this()](std::error_code) { self->Close(); });
    std::unique_lock lock(mutex_);
    accepting_ = false;
    // The Write under way closes the link once the queue is empty.
    if (writing_) return;
    // Close takes the mutex again through StopSending, and it is not recursive.
    lock.unlock();
    Close();
}

void Link::CloseBecause(const char* reason) {
    CONFERENCE_TRACE(WARNING, "closing a connection: " << reason);
    Close();
}

void Link::Close() {
    // An open socket marks the first call, so on_closed runs once although several paths lead
    // here.
    if (!socket_.is_open()) return;
    closing_ = true;
    std::error_code ignored;
    socket_.close(ignored);
    timer_.cancel();
    StopSending();
    handlers_.on_closed();
}

}  // namespace conference
