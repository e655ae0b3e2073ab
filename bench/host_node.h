#pragma once

// A node of the example host for the benchmarks that run the whole system: started with its display,
// asked to end when it goes.

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace bench {

class HostNode {
public:
    HostNode(std::vector<std::string> arguments, const std::string& display)
        : process_(WithProgram(std::move(arguments)), {{"DISPLAY", display}}) {}
    ~HostNode() {
        process_.Signal(SIGTERM);
        if (!process_.Wait(std::chrono::seconds(5))) process_.Signal(SIGKILL);
    }

    void Send(const std::string& command) { process_.WriteLine(command); }

    // Throws when the event does not come in time.
    void Await(const std::string& event, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        if (!process_.WaitForLine(event, limit)) {
            throw std::runtime_error("no \"" + event + "\" came; its errors:\n" + process_.Errors());
        }
    }

    // The rest of the event's line, or nothing when it does not come.
    std::string Ask(const std::string& command, const std::string& event,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        process_.WriteLine(command);
        return process_.WaitForLine(event, limit).value_or("");
    }

    pid_t pid() const { return process_.pid(); }

private:
    static std::vector<std::string> WithProgram(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), SCREENSHARE_PROGRAM);
        return arguments;
    }

    test::ChildProcess process_;
};

}  // namespace bench
