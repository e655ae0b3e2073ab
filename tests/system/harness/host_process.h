#pragma once

#include <gmock/gmock.h>

#include <functional>

#include "tests/system/harness/desktop.h"

namespace test {

// A running `screenshare`. When the object goes, the process is asked to end, and the test fails on a
// sanitizer report or on any exit but a clean one, unless the test has killed it or waited for its exit.
class HostProcess {
public:
    // The example host, or the probe, which reaches what the example host leaves alone (probe/probe.cpp).
    enum class Program { kExampleHost, kProbe };

    // The window in which a node shows a share or its own still picture, and that of its camera's preview.
    static constexpr const char* kView = "screenshare";
    static constexpr const char* kPreview = "screenshare camera";

    // With a null desktop it has no display.
    HostProcess(const std::vector<std::string>& arguments, Desktop* desktop,
                Program program = Program::kExampleHost);
    ~HostProcess();

    // ---- Commands and events

    void Send(const std::string& command) { process_.WriteLine(command); }
    // Waits for the next event that begins so, passing over others, and returns the rest of its line.
    // When none comes it throws, which ends the test.
    std::string Await(const std::string& event);
    // Send, then Await.
    std::string Ask(const std::string& command, const std::string& event);
    // Its node id, as the commands take it; it waits for "node N" the first time.
    const std::string& id();

    // ---- Pictures

    // XCB_NONE while it shows no window of that title.
    xcb_window_t Window(const std::string& title = kView) const;
    // What the screen shows in that window; empty without it.
    Picture Read(const std::string& title = kView) const;
    // Waits until the window's picture passes the check. When it never does, the last one is saved in the
    // trace directory, which is kept if SS_TRACE_DIR is set.
    testing::AssertionResult Shows(const std::function<testing::AssertionResult(const Picture&)>& check,
                                   const std::string& title = kView,
                                   std::chrono::milliseconds limit = kPatience) const;

    // ---- Its end

    void Kill();
    // Waits for an end that the test has brought about; -1 when it does not come.
    int ExitCode();

    ChildProcess& process() { return process_; }
    // Its command line and all its output. A failed test prints this for each of its processes.
    std::string Transcript() const;

private:
    Desktop* const desktop_;
    std::string command_line_;
    ChildProcess process_;
    std::string id_;
    bool end_expected_ = false;
};

}  // namespace test
