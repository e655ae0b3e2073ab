#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/x11/rect.h"
#include "tests/support/child_process.h"

namespace test {

struct XvfbOptions {
    int width = 640;
    int height = 480;
    bool window_manager = false;
    std::vector<std::string> without_extensions;  // "MIT-SHM", "DAMAGE", "Composite", "RANDR", "XTEST"
    bool set_display = true;                      // whether $DISPLAY names it while it runs
};

// A virtual display of the test's own, with a black root. It dies with the test and makes no file.
// A display that cannot be started or changed throws.
//
//     test::Xvfb xvfb({.width = 1365, .height = 767, .window_manager = true});
class Xvfb {
public:
    explicit Xvfb(const XvfbOptions& options = {});
    ~Xvfb() { Kill(); }

    // As for $DISPLAY.
    const std::string& name() const { return name_; }

    // Runs a program such as xdotool on this display, to its end, and gives its output.
    std::string Run(const std::vector<std::string>& command) const;

    // Divides the screen into monitors, the first being the primary one. Call it once.
    void SetMonitors(const std::vector<x11::Rect>& monitors) const;

    // No larger than the size that it started with.
    void SetResolution(int width, int height) const;

    // The display goes away under its clients.
    void Kill();

private:
    void StartWindowManager();

    ChildProcess server_;
    std::string name_;
    std::optional<ChildProcess> window_manager_;
};

}  // namespace test
