#pragma once

#include <chrono>
#include <thread>

namespace test {

// Long enough for a loaded machine under a sanitizer; only a failing test ever waits it out.
inline constexpr std::chrono::seconds kPatience{20};

// Polls until the condition holds; false when it has not within the limit.
template <class Condition>
[[nodiscard]] bool WaitUntil(Condition condition, std::chrono::milliseconds limit = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace test
