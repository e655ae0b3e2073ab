#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <system_error>

namespace conference {

enum class CodecOffer {
    kCommon,      // all that every node can decode
    kScreenOnly,  // of those, only the lossless screen codec
};

struct ServerOptions {
    CodecOffer codecs = CodecOffer::kCommon;
    // A node that reads nothing for this long, while something waits for it, is dropped.
    std::chrono::milliseconds stall_limit = std::chrono::seconds(30);
};

// One conference and its media server, for the processes of this user, served on a thread of its own.
class Server {
public:
    explicit Server(ServerOptions options = {});
    // Drops every node and removes the socket.
    ~Server();

    // Once only. Nodes can connect on return. It replaces a socket that a dead server left, and nothing else.
    [[nodiscard]] std::error_code Listen(const std::string& socket_path);

private:
    class Listener;

    const std::unique_ptr<Listener> listener_;
};

}  // namespace conference
