#pragma once

#include <chrono>

namespace video {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Time = Clock::time_point;
using Milliseconds = std::chrono::milliseconds;

// Earlier than any reading of the clock by more than any interval that the engine measures.
inline constexpr Time kLongAgo = Time{} - 24h * 365;

}  // namespace video
