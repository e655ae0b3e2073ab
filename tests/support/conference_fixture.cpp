#include "tests/support/conference_fixture.h"

#include <utility>

namespace test {

ConferenceServer::ConferenceServer(conference::ServerOptions options) : server_(std::in_place, options) {
    if (const auto error = server_->Listen(socket())) throw std::system_error(error, socket());
}

ConferenceNode::ConferenceNode(const std::string& socket) {
    if (const auto error = conference_.connect(socket, sink_)) throw std::system_error(error, socket);
}

void ConferenceNode::Sink::post(std::function<void()> task) {
    const std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
}

void ConferenceNode::Pump() {
    std::unique_lock lock(sink_.mutex);
    const auto tasks = std::exchange(sink_.tasks, {});
    lock.unlock();
    for (const auto& task : tasks) {
        task();
    }
}

}  // namespace test
