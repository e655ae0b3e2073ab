/*
 * Runs one host or probe process for a test and drives it by lines of text: commands are written
 * to it and events awaited in its output. Its windows are found and read through the desktop's own
 * X client, not through the process. Construction starts the process; destruction ends it and
 * turns a bad end into test failures. Kill and ExitCode set end_expected_, which tells the
 * destructor that the end is already dealt with.
 */
#include "tests/system/harness/host_process.h"

#include <csignal>
#include <cstdio>

#include "platform/util/trace.h"
#include "platform/x11/window.h"

namespace test {
namespace {

std::vector<std::string> Command(std::vector<std::string> arguments, HostProcess::Program program) {
    arguments.insert(arguments.begin(),
                     program == HostProcess::Program::kProbe ? PROBE_PROGRAM : SCREENSHARE_PROGRAM);
    return arguments;
}

// The stacks of every thread of a process that does not end, for the test's output.
std::string StacksOf(pid_t pid) {
    // The timeout keeps a stuck gdb from hanging the test in turn, and 2>&1 brings gdb's own
    // complaints into the returned text.
    const std::string command =
        "timeout 60 gdb -p " + std::to_string(pid) + " -batch -nx -ex 'thread apply all bt' 2>&1";
    std::string stacks;
    // NOLINTNEXTLINE(cert-env33-c): the command is ours, and the shell gives it its timeout
    if (FILE* const gdb = popen(command.c_str(), "r")) {
        char block[4096];
        for (std::size_t count; (count = fread(block, 1, sizeof block, gdb)) > 0;)
            stacks.append(block, count);
        pclose(gdb);
    }
    return stacks;
}

}  // namespace

HostProcess::HostProcess(const std::vector<std::string>& arguments, Desktop* desktop, Program program)
    : desktop_(desktop),
      command_line_(program == Program::kProbe ? "screenshare-probe" : "screenshare"),
      process_(Command(arguments, program), {{"DISPLAY", desktop ? desktop->xvfb.name() : ""}}) {
    for (const std::string& argument : arguments) {
        command_line_ += ' ' + argument;
    }
}

HostProcess::~HostProcess() {
    // An end that the test brought about skips this block, but the sanitizer check below still
    // runs for it.
    if (!end_expected_) {
        EXPECT_TRUE(process_.Running()) << command_line_ << " ended by itself";
        process_.Signal(SIGCONT);  // first, for the reason ChildProcess gives
        process_.Signal(SIGTERM);
        const int code = ExitCode();
        EXPECT_EQ(code, 0) << command_line_;
        // -1 means that the wait gave up, so the process is still there for gdb to attach to.
        if (code == -1)
            std::cout << "---- the stacks of " << command_line_ << "\n" << StacksOf(process_.pid());
    }
    const std::string errors = process_.Errors();
    for (const char* report : {"Sanitizer", "runtime error:"}) {
        EXPECT_EQ(errors.find(report), std::string::npos) << command_line_ << " has a sanitizer report";
    }
    // This comes after the checks above, so a failure that they raise prints the transcript too.
    if (testing::Test::HasFailure()) std::cout << Transcript();
}

std::string HostProcess::Await(const std::string& event) {
    if (auto rest = process_.WaitForLine(event)) return *rest;
    throw std::runtime_error(command_line_ + " did not print \"" + event + '"');
}

std::string HostProcess::Ask(const std::string& command, const std::string& event) {
    Send(command);
    return Await(event);
}

const std::string& HostProcess::id() {
    // Kept after the first call, because Await looks for a further line each time and passes over
    // others. The first call therefore has to come before any wait for a later event.
    if (id_.empty()) id_ = Await("node ");
    return id_;
}

xcb_window_t HostProcess::Window(const std::string& title) const {
    // Needs a desktop: a process made with a null one must not be asked for windows or pictures.
    const x11::Connection& display = desktop_->client.display();
    const std::vector<std::uint32_t> pid{static_cast<std::uint32_t>(process_.pid())};
    for (const xcb_window_t top_level : x11::Children(display, display.root())) {
        const xcb_window_t window = x11::ClientOf(display, top_level);
        // The pid tells this process's windows from those of others on the display, and the title
        // tells its view from its camera preview. A window without the pid property yields no
        // equal list and is skipped.
        if (x11::GetWords(display, window, "_NET_WM_PID") == pid &&
            x11::GetText(display, window, "_NET_WM_NAME") == title && x11::IsViewable(display, window)) {
            return window;
        }
    }
    return XCB_NONE;
}

Picture HostProcess::Read(const std::string& title) const {
    const xcb_window_t window = Window(title);
    return window == XCB_NONE ? Picture() : desktop_->client.Read(window);
}

testing::AssertionResult HostProcess::Shows(
    const std::function<testing::AssertionResult(const Picture&)>& check, const std::string& title,
    std::chrono::milliseconds limit) const {
    Picture shown;
    // Each try overwrites shown, so after a timeout it holds the last picture read, which is the
    // one saved and described below.
    const auto passes = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));  // reading is costly for the display
        shown = Read(title);
        return static_cast<bool>(check(shown));
    };
    if (WaitUntil(passes, limit)) return testing::AssertionSuccess();

    const std::string file = mccfg_get_trace_dir() + ("/shown-" + std::to_string(process_.pid()) + ".ppm");
    shown.SavePpm(file);
    // The check runs once more on that same picture, this time for its message.
    return check(shown) << " (" << command_line_ << "; see " << file << ")";
}

void HostProcess::Kill() {
    process_.Signal(SIGKILL);
    // Waits until the process is gone and marks the end as expected; the code is of no interest
    // after SIGKILL.
    ExitCode();
}

int HostProcess::ExitCode() {
    end_expected_ = true;
    return process_.Wait().value_or(-1);
}

std::string HostProcess::Transcript() const {
    return "---- " + command_line_ + '\n' + process_.Output() + "-- stderr\n" + process_.Errors();
}

}  // namespace test
