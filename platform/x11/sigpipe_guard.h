#pragma once

namespace x11 {

// XCB writes to its socket in a way that raises SIGPIPE when the server has just gone, and a library must
// leave the process's signal handlers alone. While a guard lives, the signal is held back on this thread;
// one that was raised meanwhile is dropped. A guard inside another costs nothing.
class SigpipeGuard {
public:
    SigpipeGuard();
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;
    ~SigpipeGuard();
};

}  // namespace x11
