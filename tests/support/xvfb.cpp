/*
 * Runs an Xvfb server as a child process, with openbox on it if asked, and changes its screen by
 * running xrandr. The constructor learns the display's name from the server's output, and
 * everything started afterwards gets that name in its environment. Kill ends both processes and is
 * also what the destructor calls.
 */
#include "tests/support/xvfb.h"

#include <signal.h>

#include <cstdlib>
#include <stdexcept>

namespace test {
namespace {

constexpr const char* kOutput = "screen";  // the one RandR output of Xvfb

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The server listens on an abstract socket only, so that even a killed one leaves nothing in /tmp.
std::vector<std::string> ServerCommand(const XvfbOptions& options) {
    const std::string screen = SizeText(options.width, options.height) + "x24";
    // With -displayfd 1 the server picks a free display number itself and prints it on its
    // standard output, where the constructor waits for it.
    std::vector<std::string> command = {"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-dpi", "96"};
    // Without -noreset the server would reset when its last client leaves, and lose what that
    // client had set up on the root.
    command.insert(command.end(), {"-noreset", "-br", "-nolisten", "tcp", "-nolisten", "unix"});
    command.insert(command.end(), {"-extension", "GLX"});  // it takes most of the start-up time
    for (const std::string& extension : options.without_extensions) {
        command.insert(command.end(), {"-extension", extension});
    }
    return command;
}

}  // namespace

Xvfb::Xvfb(const XvfbOptions& options) : server_(ServerCommand(options)) {
    const std::optional<std::string> number = server_.WaitForLine("");
    if (!number) throw std::runtime_error("Xvfb did not start: " + server_.Errors());
    name_ = ":" + *number;
    if (options.window_manager) StartWindowManager();
    // Set last, so a constructor that throws leaves $DISPLAY alone; the destructor, which would
    // unset it, does not run in that case.
    if (options.set_display) setenv("DISPLAY", name_.c_str(), /*overwrite=*/1);
}

void Xvfb::StartWindowManager() {
    // openbox runs the startup command once it is up, so the echoed line tells that windows will
    // be managed from here on. The configuration path that does not exist keeps the user's
    // settings out.
    window_manager_.emplace(
        std::vector<std::string>{"openbox", "--sm-disable", "--startup", "echo ready"},
        ChildProcess::Environment{{"DISPLAY", name_}, {"XDG_CONFIG_HOME", "/nonexistent"}});
    if (!window_manager_->WaitForLine("ready")) {
        throw std::runtime_error("openbox did not start: " + window_manager_->Errors());
    }
}

std::string Xvfb::Run(const std::vector<std::string>& command) const {
    ChildProcess program(command, {{"DISPLAY", name_}});
    if (program.Wait() != 0) throw std::runtime_error(command.front() + " failed: " + program.Errors());
    return program.Output();
}

void Xvfb::SetMonitors(const std::vector<x11::Rect>& monitors) const {
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const x11::Rect& m = monitors[i];
        // xrandr wants pixels/millimetres, and 96 dpi is roughly 4 pixels per millimetre. A
        // monitor of 800x600 at the origin becomes 800/200x600/150+0+0.
        const auto side = [](int pixels) {
            return std::to_string(pixels) + "/" + std::to_string(pixels / 4);
        };
        const std::string geometry =
            side(m.width) + "x" + side(m.height) + "+" + std::to_string(m.x) + "+" + std::to_string(m.y);
        // Giving the output to the first monitor removes the automatic one that spans the screen.
        const std::string name = (i == 0 ? "*monitor" : "monitor") + std::to_string(i);
        Run({"xrandr", "--setmonitor", name, geometry, i == 0 ? kOutput : "none"});
    }
}

void Xvfb::SetResolution(int width, int height) const {
    const std::string mode = SizeText(width, height);
    // The spaces make the whole name match: 800x600 must not be found inside 1800x600.
    if (Run({"xrandr"}).find(" " + mode + " ") == std::string::npos) {
        const std::string w = std::to_string(width);
        const std::string h = std::to_string(height);
        // The clock is 0 and all four numbers of each direction are equal, so the mode has no
        // blanking; a virtual output has no signal to time.
        Run({"xrandr", "--newmode", mode, "0", w, w, w, w, h, h, h, h});
        Run({"xrandr", "--addmode", kOutput, mode});
    }
    Run({"xrandr", "--output", kOutput, "--mode", mode});
}

// May run twice, first from a test and then from the destructor. The final Wait sees the server
// ended, so the second run finds it not running and leaves $DISPLAY as it is.
void Xvfb::Kill() {
    // Another test's server may take the number next.
    const char* current = std::getenv("DISPLAY");
    if (current && current == name_ && server_.Running()) unsetenv("DISPLAY");
    if (window_manager_) window_manager_->Signal(SIGKILL);
    server_.Signal(SIGKILL);
    server_.Wait();
}

}  // namespace test
