/*
 * Accepts connections on a local stream socket and joins each one to the hub as a node. Listen
 * prepares the socket on the caller's thread and then starts the I/O thread. From there Accept
 * re-arms itself and passes each new socket to Admit, which wraps it in a Link and ties the link's
 * frames and its closing to a node id of the hub. The destructor hands Shut to the I/O thread to
 * close what is left.
 */
#include "platform/conference/server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "platform/conference/server/hub.h"
#include "platform/conference/transport/io_thread.h"
#include "platform/conference/transport/link.h"

namespace conference {
namespace {

constexpr std::chrono::milliseconds kAcceptRetry{100};

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// The kernel supplies the peer's credentials, so the node cannot choose them. A failed query
// counts as another user.
bool IsSameUser(Socket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socket.native_handle(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == geteuid();
}

// lstat does not follow a symbolic link, so only a socket at the path itself qualifies. A refused
// connection means that nobody listens on it; any other result leaves the file alone.
bool IsDeadSocket(asio::io_context& context, const Socket::endpoint_type& endpoint) {
    struct stat status {};
    if (lstat(endpoint.path().c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) return false;
    std::error_code error;
    Socket(context).connect(endpoint, error);
    return error == asio::error::connection_refused;
}

}  // namespace

// The socket and its connections. After Listen, only the I/O thread touches it.
class Server::Listener {
public:
    explicit Listener(ServerOptions options) : options_(options), hub_(options.codecs) {}

    ~Listener() {
        io_.Finish([this] { Shut(); });
    }

    std::error_code Listen(const std::string& socket_path) {
        const auto endpoint = EndpointAt(socket_path);
        if (!endpoint) return std::make_error_code(std::errc::filename_too_long);
        if (socket_path.empty()) return std::make_error_code(std::errc::invalid_argument);
        // bind fails on an existing path, so a dead socket has to go first. That of a live server
        // stays, and bind then reports the address as in use.
        if (IsDeadSocket(io_.context(), *endpoint)) unlink(socket_path.c_str());

        std::error_code error;
        if (acceptor_.open(endpoint->protocol(), error)) return error;
        KeepFromChildren(acceptor_.native_handle());
        // Linux creates the file with the socket's own mode, so it is never open to others.
        if (fchmod(acceptor_.native_handle(), S_IRUSR | S_IWUSR) != 0) return LastError();
        if (acceptor_.bind(*endpoint, error) || acceptor_.listen(Socket::max_listen_connections, error)) {
            return {error.value(), std::generic_category()};
        }
        // Stays empty when bind or listen fails, so that Shut does not unlink another server's
        // socket.
        path_ = socket_path;
        // Still on the caller's thread, which is allowed only because the I/O thread does not run
        // yet.
        Accept();
        io_.Start();
        return {};
    }

private:
    void Accept() {
        acceptor_.async_accept([this](std::error_code error, Socket socket) {
            // Closing the acceptor also completes the pending accept; this check ends the chain.
            if (!acceptor_.is_open()) return;
            if (error) return AcceptLater(error);
            Accept();
            Admit(std::move(socket));
        });
    }

    // Out of descriptors, say: trying again at once would spin.
    void AcceptLater(std::error_code error) {
        CONFERENCE_TRACE(WARNING, "cannot accept a connection: " << error.message().c_str());
        retry_.expires_after(kAcceptRetry);
        // A cancelled wait calls Accept too, which stops at the is_open check once Shut has closed
        // the acceptor.
        retry_.async_wait([this](std::error_code) { Accept(); });
    }

    void Admit(Socket socket) {
        if (!IsSameUser(socket)) return CONFERENCE_TRACE(WARNING, "refused a process of another user");
        KeepFromChildren(socket.native_handle());
        const auto link = std::make_shared<Link>(std::move(socket), options_.stall_limit);
        const auto entry = links_.insert(link).first;
        // The outbox refers to the Link without owning it, so the hub must drop the node before
        // the Link goes.
        const std::uint32_t node = hub_.Add([&link = *link](const Packet& packet) { link.Send(packet); });
        link->Start({.on_frame = [this, node](const Frame& frame) { return hub_.Handle(node, frame); },
                     .on_closed =
                         [this, node, entry] {
                             // In this order, because the node's outbox refers to the Link that
                             // erase may destroy.
                             hub_.Remove(node);
                             links_.erase(entry);
                         }});
    }

    void Shut() {
        unlink(path_.c_str());
        acceptor_.close();
        retry_.cancel();
        // Over a copy: a closing link erases itself from links_, which would invalidate the loop's
        // iterator.
        for (const auto& link : std::set(links_)) {
            link->Close();
        }
    }

    const ServerOptions options_;
    // Declared before the acceptor and the timer, which use its context and so must be destroyed
    // first.
    IoThread io_;
    asio::local::stream_protocol::acceptor acceptor_{io_.context()};
    asio::steady_timer retry_{io_.context()};
    std::string path_;
    Hub hub_;
    std::set<std::shared_ptr<Link>> links_;
};

Server::Server(ServerOptions options) : listener_(std::make_unique<Listener>(options)) {}

Server::~Server() = default;

std::error_code Server::Listen(const std::string& socket_path) {
    return listener_->Listen(socket_path);
}

}  // namespace conference
