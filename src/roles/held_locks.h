#pragma once

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

// Remembers whom the host's picture locks were taken on, so that an unlock reaches the same object even when
// another has become current. The host may hold locks on several threads at once. `Target` is a pointer.
template <class Target>
class CSsHeldLocks {
public:
    // Returns how many locks this thread holds now.
    std::size_t Add(Target pTarget) {
        const std::lock_guard lock(m_mutex);
        m_aHeld.push_back({std::this_thread::get_id(), std::move(pTarget)});
        return std::count_if(m_aHeld.begin(), m_aHeld.end(), IsOwn);
    }

    // Forgets this thread's oldest lock, or else the oldest of all; null when there is none.
    Target Take() {
        const std::lock_guard lock(m_mutex);
        if (m_aHeld.empty()) return nullptr;
        auto it = std::find_if(m_aHeld.begin(), m_aHeld.end(), IsOwn);
        if (it == m_aHeld.end()) it = m_aHeld.begin();
        Target pTarget = std::move(it->pTarget);
        m_aHeld.erase(it);
        return pTarget;
    }

private:
    struct Held {
        std::thread::id thread;
        Target pTarget;
    };

    static bool IsOwn(const Held& held) { return held.thread == std::this_thread::get_id(); }

    std::mutex m_mutex;
    std::vector<Held> m_aHeld;  // guarded by m_mutex
};
