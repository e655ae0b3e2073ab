#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/wait.h"

namespace test {

// A program that a test runs. It is ended when the object goes, and killed when the thread that started it
// dies. Its output is kept in memory, so it never blocks on a reader.
class ChildProcess {
public:
    // Changes to the inherited environment; an empty value removes the variable.
    using Environment = std::map<std::string, std::string>;

    // Looks for command[0] on the PATH. A program that cannot be run exits with 127.
    explicit ChildProcess(const std::vector<std::string>& command, const Environment& environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t pid() const { return pid_; }

    void WriteLine(std::string_view line);
    void CloseInput();

    // All that it has written so far to stdout, and to stderr.
    std::string Output() const;
    std::string Errors() const;

    // Waits for the next line of stdout that begins with `prefix`, passing over the others, and gives the
    // rest of it. Nothing when the program ends or the time runs out first; no line is then passed over.
    std::optional<std::string> WaitForLine(std::string_view prefix,
                                           std::chrono::milliseconds limit = kPatience);

    void Signal(int signal);
    bool Running();

    // The exit code, or 128 plus the signal that ended it; nothing when it still runs after the limit.
    std::optional<int> Wait(std::chrono::milliseconds limit = kPatience);

private:
    std::optional<std::string> TakeLine(std::string_view prefix);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int errors_ = -1;
    std::size_t output_taken_ = 0;
    std::optional<int> exit_code_;
};

}  // namespace test
