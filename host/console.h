#pragma once

#include <functional>
#include <iostream>
#include <string>
#include <thread>

namespace host {

// One event: a line on the standard output. Main thread only.
template <class... Parts>
void Print(const Parts&... parts) {
    (std::cout << ... << parts) << std::endl;
}

// Before any thread starts: leaves SIGINT and SIGTERM to WaitForEndSignal or a Console.
void BlockEndSignals();
void WaitForEndSignal();

// Reads commands from the standard input on a thread of its own. An end signal reads as "quit".
class Console {
public:
    explicit Console(std::function<void(std::string)> on_line);
    ~Console();

private:
    void Run();
    // False at the end of the input.
    bool ReadInput();

    const std::function<void(std::string)> on_line_;
    const int signals_;
    const int stop_;
    std::string line_;
    std::thread thread_;
};

}  // namespace host
