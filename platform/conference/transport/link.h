#pragma once

#include <asio/local/stream_protocol.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/conference/transport/frame.h"

namespace conference {

using Socket = asio::local::stream_protocol::socket;

// Nothing when the path is too long for a Unix socket.
std::optional<Socket::endpoint_type> EndpointAt(const std::string& path);

// A copy of a socket in a child process would keep the peer from seeing this process go.
void KeepFromChildren(int descriptor);

// One end of a connection: frames in, packets out. A peer that does not read costs bounded memory and no
// time: first its media is dropped, and in the end it is cut off.
//
// Send may be called from any thread; all else belongs to the I/O thread, where the handlers run too.
class Link : public std::enable_shared_from_this<Link> {
public:
    struct Handlers {
        std::function<bool(const Frame&)> on_frame;  // false: the frame is malformed, and the link closes
        std::function<void()> on_closed;             // once, and never inside Send
    };

    // `stall_limit`: how long the peer may take nothing of what waits for it.
    Link(Socket socket, std::chrono::milliseconds stall_limit);

    void Start(Handlers handlers);
    MC_Result Send(Packet packet);

    // From inside on_frame: no further frame is handled, or read, until Resume.
    void Pause() { paused_ = true; }
    void Resume();

    void Close();
    // Handles nothing more, and closes as soon as what was sent is written, or after a second.
    void CloseWhenWritten();

private:
    void Read();
    void HandleFrames();
    bool Handle(const Frame& frame);
    void Write();
    void Consume(std::size_t written);
    void WatchForStall();
    void CloseBecause(const char* reason);
    void StopSending();

    Socket socket_;
    asio::steady_timer timer_;
    const std::chrono::milliseconds stall_limit_;
    Handlers handlers_;
    FrameReader reader_;
    std::vector<asio::const_buffer> gather_;
    std::chrono::steady_clock::time_point write_began_;
    bool write_pending_ = false;
    bool watching_ = false;
    bool paused_ = false;
    bool closing_ = false;

    std::mutex mutex_;  // guards everything below
    std::deque<Packet> queue_;
    std::size_t front_written_ = 0;
    std::size_t media_bytes_ = 0;  // in the queue
    std::size_t other_bytes_ = 0;
    bool writing_ = false;  // a Write is posted or under way
    bool accepting_ = true;
};

}  // namespace conference
