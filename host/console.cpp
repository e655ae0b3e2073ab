/*
 * Turns standard input and end signals into lines for a callback, on a thread that waits for both
 * at once. BlockEndSignals must run first, or a signal would take its usual effect instead of
 * waiting to be read. An end signal delivers "quit" and ends the thread; the destructor wakes it
 * through stop_ and joins it before closing the descriptors.
 */
#include "host/console.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <utility>

namespace host {
namespace {

const sigset_t kEndSignals = [] {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}();

}  // namespace

void BlockEndSignals() {
    pthread_sigmask(SIG_BLOCK, &kEndSignals, nullptr);
    (void)std::signal(SIGPIPE, SIG_IGN);  // nobody need read the events
    (void)std::signal(SIGTTIN, SIG_IGN);  // in the background of a terminal, the input just ends
}

void WaitForEndSignal() {
    int signal = 0;
    sigwait(&kEndSignals, &signal);
}

Console::Console(std::function<void(std::string)> on_line)
    : on_line_(std::move(on_line)),
      signals_(signalfd(-1, &kEndSignals, SFD_CLOEXEC)),
      stop_(eventfd(0, EFD_CLOEXEC)),
      thread_(&Console::Run, this) {}

Console::~Console() {
    eventfd_write(stop_, 1);
    thread_.join();
    close(stop_);
    close(signals_);
}

void Console::Run() {
    pollfd sources[] = {{stop_, POLLIN, 0}, {signals_, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    auto& [stop, signal, input] = sources;
    while (!stop.revents) {
        if (poll(sources, std::size(sources), -1) < 0) continue;
        if (signal.revents) return on_line_("quit");
        // poll skips a negative descriptor; an input at its end would otherwise stay ready and
        // keep the loop spinning.
        if (input.revents && !ReadInput()) input.fd = -1;
    }
}

bool Console::ReadInput() {
    char buffer[4096];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    // At the end of the input, an added newline hands over a last line that had none.
    for (const char character : count > 0 ? std::string_view(buffer, count) : "\n") {
        if (character == '\n') {
            on_line_(std::exchange(line_, {}));
        } else {
            line_ += character;
        }
    }
    return count > 0;
}

}  // namespace host
