/*
 * Blocks SIGPIPE on the calling thread while a guard lives there: the outermost guard changes the
 * signal mask, and its end undoes that. The count is kept per thread, so a guard must end on the
 * thread that created it.
 */
#include "platform/x11/sigpipe_guard.h"

#include <signal.h>

namespace x11 {
namespace {

thread_local int guard_count = 0;
thread_local bool blocked_by_host = false;  // then the signal is the host's to deal with

sigset_t SigpipeSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

}  // namespace

SigpipeGuard::SigpipeGuard() {
    if (guard_count++ > 0) return;
    const sigset_t set = SigpipeSet();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &set, &previous);
    blocked_by_host = sigismember(&previous, SIGPIPE) == 1;
}

SigpipeGuard::~SigpipeGuard() {
    if (--guard_count > 0 || blocked_by_host) return;
    const sigset_t set = SigpipeSet();
    const timespec no_wait{};
    // Unblocking delivers a pending signal, so it is taken out first. The zero timeout makes this
    // return at once when none is pending.
    sigtimedwait(&set, nullptr, &no_wait);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace x11
