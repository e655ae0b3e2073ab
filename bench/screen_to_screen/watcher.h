#pragma once

// The viewer's window in the screen-to-screen benchmark: finding it, and reading the stamp in it as often as
// it can be read.

#include <sys/types.h>
#include <xcb/xcb.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/screen_to_screen/measure.h"
#include "platform/x11/connection.h"
#include "platform/x11/image.h"
#include "platform/x11/rect.h"
#include "tests/support/x_client.h"

namespace bench::screen_to_screen {

// The viewer's window of the node with this pid, once it shows; XCB_NONE before.
xcb_window_t ViewOf(const x11::Connection& display, pid_t pid);

struct Sighting {
    int count;
    Clock::time_point at;
};

// Reads the stamp in the viewer's window, on its own thread, and notes each new count with its time.
class Watcher {
public:
    Watcher(const std::string& display_name, x11::Rect window);
    ~Watcher();

    std::vector<Sighting> Sightings() const;
    int last() const;

private:
    void Run();
    static int Mean(const x11::Image& image, int bit, int row);
    static std::optional<int> Decode(const x11::Image& image);

    test::XClient client_;
    const x11::Rect window_;
    mutable std::mutex mutex_;
    std::vector<Sighting> sightings_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

}  // namespace bench::screen_to_screen
