#pragma once

// What the parts of the screen-to-screen benchmark share: the clock, the sizes of the screens and the page,
// the pacing of the loads, and the stamp's layout.

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace bench::screen_to_screen {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

constexpr auto kSettle = 10s;  // the video codec refines the first picture for some seconds at full rate
constexpr auto kStillTime = 15s;
constexpr auto kTypingTime = 12s;
constexpr int kScrollingSeconds = 12;
constexpr auto kLastLook = 500ms;  // how long the viewer is watched after the last change
constexpr auto kTypingPeriod = 125ms;
constexpr int kScrollsPerSecond = 60;
constexpr int kScrollStep = 4;

constexpr int kLinePitch = 17;
// A scrolling load's worth of page, beyond which it wraps.
constexpr int kScrollRows = kScrollStep * kScrollsPerSecond * kScrollingSeconds + kHeight;
constexpr int kTypedLineY = kLinePitch * 20;  // the row that typing writes into
constexpr int kLetterWidth = 9;
constexpr int kPageRows = kScrollRows + kLinePitch;  // the typed line's letters lie below the page

// The stamp.
constexpr int kBits = 16;
constexpr int kBlock = 16;
constexpr int kStampWidth = kBits * kBlock;
constexpr int kStampHeight = 2 * kBlock;
constexpr int kMinContrast = 64;  // of luma, between a block and its opposite

inline int Luma(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return (299 * r + 587 * g + 114 * b) / 1000;
}

inline void Require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error("cannot " + what);
}

}  // namespace bench::screen_to_screen
