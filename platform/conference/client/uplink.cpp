#include "platform/conference/client/uplink.h"

#include "platform/conference/transport/io_thread.h"
#include "platform/conference/transport/link.h"

namespace conference {
namespace {

constexpr std::chrono::seconds kStallLimit{30};

}  // namespace

Uplink::Uplink() : io_(std::make_unique<IoThread>()) {}

Uplink::~Uplink() {
    Close();
}

std::error_code Uplink::Open(const std::string& socket_path, Listener& listener) {
    if (link_) return std::make_error_code(std::errc::already_connected);
    const auto endpoint = EndpointAt(socket_path);
    if (!endpoint) return std::make_error_code(std::errc::filename_too_long);

    std::error_code error;
    Socket socket(io_->context());
    socket.open(endpoint->protocol(), error);
    if (!error) socket.non_blocking(true, error);  // or a server with a full backlog would hold us
    if (!error) KeepFromChildren(socket.native_handle());
    if (!error) socket.connect(*endpoint, error);
    if (error) return {error.value(), std::generic_category()};

    link_ = std::make_shared<Link>(std::move(socket), kStallLimit);
    link_->Start({.on_frame = [&listener](const Frame& frame) { return listener.OnFrame(frame); },
                  .on_closed = [&listener] { listener.OnClosed(); }});
    io_->Start();
    return {};
}

void Uplink::Close() {
    io_->Finish([this] { link_->CloseWhenWritten(); });
}

MC_Result Uplink::Send(Packet packet) {
    return link_->Send(std::move(packet));
}

void Uplink::Post(std::function<void()> task) {
    asio::post(io_->context(), std::move(task));
}

void Uplink::Pause() {
    link_->Pause();
}

void Uplink::Resume() {
    Post([this] { link_->Resume(); });
}

}  // namespace conference
