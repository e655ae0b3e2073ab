/*
 * Finds a node's viewing window on an X display and samples the stamp in it from a separate
 * thread. Each pass grabs the stamp's area, averages the middle of its blocks and turns pairs of
 * blocks into the bits of a count. A count that differs from the last one noted is stored with its
 * time under the mutex, which also guards the readers' copies.
 */
#include "bench/screen_to_screen/watcher.h"

#include <cstdlib>

#include "platform/x11/window.h"

namespace bench::screen_to_screen {

xcb_window_t ViewOf(const x11::Connection& display, pid_t pid) {
    const std::vector<std::uint32_t> pids{static_cast<std::uint32_t>(pid)};
    for (const xcb_window_t top_level : x11::Children(display, display.root())) {
        const xcb_window_t window = x11::ClientOf(display, top_level);
        if (x11::GetWords(display, window, "_NET_WM_PID") == pids &&
            x11::GetText(display, window, "_NET_WM_NAME") == "screenshare" &&
            x11::IsViewable(display, window)) {
            return window;
        }
    }
    return XCB_NONE;
}

// The thread member is declared last, so the image source, the mutex and the stop flag are ready
// before Run uses them.
Watcher::Watcher(const std::string& display_name, x11::Rect window)
    : client_(display_name), window_(window), thread_([this] { Run(); }) {}

Watcher::~Watcher() {
    stop_ = true;
    thread_.join();
}

std::vector<Sighting> Watcher::Sightings() const {
    const std::lock_guard lock(mutex_);
    return sightings_;
}

int Watcher::last() const {
    const std::lock_guard lock(mutex_);
    return sightings_.empty() ? 0 : sightings_.back().count;
}

void Watcher::Run() {
    x11::Image image(client_.display());
    Require(image.Resize(kStampWidth, kStampHeight), "make an image");
    while (!stop_) {
        if (!image.Get(client_.root(), window_.x, window_.y)) break;
        const Clock::time_point now = Clock::now();
        // last() has released the mutex before the body locks it again. Since last() gives 0 for
        // an empty list, a count of 0 at the start is not noted.
        if (const auto count = Decode(image); count && *count != last()) {
            const std::lock_guard lock(mutex_);
            sightings_.push_back({*count, now});
        }
        std::this_thread::sleep_for(1ms);
    }
}

int Watcher::Mean(const x11::Image& image, int bit, int row) {
    int sum = 0;
    // Takes 6 by 6 pixels, hence the 36 below, and keeps 5 pixels off the block's top and left
    // edges.
    for (int y = row * kBlock + 5; y < row * kBlock + 11; ++y) {
        for (int x = bit * kBlock + 5; x < bit * kBlock + 11; ++x)
            sum += Luma(image.row(y)[x]);
    }
    return sum / 36;
}

// A bit is 1 when its top block is brighter than the one below, so bits 0 and 2 alone give 5. One
// pair with too little contrast voids the whole reading.
std::optional<int> Watcher::Decode(const x11::Image& image) {
    int count = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const int top = Mean(image, bit, 0), bottom = Mean(image, bit, 1);
        if (std::abs(top - bottom) < kMinContrast) return std::nullopt;
        if (top > bottom) count |= 1 << bit;
    }
    return count;
}

}  // namespace bench::screen_to_screen
