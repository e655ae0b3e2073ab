/*
 * Relays Unix socket connections between viewers and the server, and counts the bytes that go
 * towards the viewers. One thread both accepts and passes data on, driven by a poll over a wake
 * pipe, the listener and the two ends of each link; every viewer accepted gets its own connection
 * to the server. The destructor writes to the pipe to end the thread, and must join it before
 * closing the descriptors it uses.
 */
#include "bench/screen_to_screen/tap.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "bench/screen_to_screen/measure.h"

namespace bench::screen_to_screen {

Tap::Tap(const std::string& path, std::string server) : server_(std::move(server)) {
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(path);
    Require(listener_ >= 0 &&
                bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                listen(listener_, 4) == 0,
            "listen at " + path);
    Require(pipe2(wake_, O_CLOEXEC) == 0, "make a pipe");
    // The socket already listens by now, so a viewer can connect as soon as the constructor
    // returns.
    thread_ = std::thread([this] { Run(); });
}

Tap::~Tap() {
    (void)!write(wake_[1], "", 1);
    thread_.join();
    for (const auto& [viewer, server] : links_) {
        close(viewer);
        close(server);
    }
    for (const int descriptor : {listener_, wake_[0], wake_[1]})
        close(descriptor);
}

sockaddr_un Tap::AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly shorter, which leaves room for the closing zero that address{} supplies.
    Require(path.size() < sizeof address.sun_path, "use so long a socket path");
    std::copy(path.begin(), path.end(), address.sun_path);
    return address;
}

bool Tap::Pass(int from, int to, std::vector<char>& buffer, long long* count) {
    const ssize_t got = read(from, buffer.data(), buffer.size());
    // A hang-up also sets revents and so leads here, where read gives 0 and the caller closes the
    // link.
    if (got <= 0) return false;
    for (ssize_t sent = 0; sent < got;) {
        // A write may take only part of the data, so the rest is offered again.
        const ssize_t now = write(to, buffer.data() + sent, static_cast<std::size_t>(got - sent));
        if (now <= 0) return false;
        sent += now;
    }
    if (count) *count += got;
    return true;
}

void Tap::Run() {
    std::vector<char> buffer(1 << 18);
    for (;;) {
        std::vector<pollfd> waits{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const auto& [viewer, server] : links_) {
            waits.push_back({viewer, POLLIN, 0});
            waits.push_back({server, POLLIN, 0});
        }
        // A signal can interrupt the wait; the list is then built anew.
        if (poll(waits.data(), waits.size(), -1) < 0) continue;
        if (waits[0].revents) return;
        if (waits[1].revents) Accept();
        for (std::size_t i = 0; i < links_.size(); ++i) {
            auto& [viewer, server] = links_[i];
            const bool ok = (!waits[2 + 2 * i].revents || Pass(viewer, server, buffer, nullptr)) &&
                            (!waits[3 + 2 * i].revents || Pass(server, viewer, buffer, &counted_));
            bytes_ = counted_;
            if (!ok) {
                close(viewer);
                close(server);
                // Only marked here, since erasing within the loop would shift later links away
                // from their entries in waits.
                viewer = server = -1;
            }
        }
        std::erase_if(links_, [](const auto& link) { return link.first < 0; });
    }
}

void Tap::Accept() {
    const int viewer = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (viewer < 0) return;
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(server_);
    // When the server cannot be reached, the viewer's connection is closed and no link is made.
    if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(viewer);
        if (server >= 0) close(server);
        return;
    }
    links_.emplace_back(viewer, server);
}

}  // namespace bench::screen_to_screen
