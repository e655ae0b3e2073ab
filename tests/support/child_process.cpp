#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

namespace test {
namespace {

constexpr int kCannotRun = 127;
constexpr int kSignalBase = 128;

int Checked(int result, const char* call) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), call);
    return result;
}

int NewOutputFile() {
    const int fd = Checked(memfd_create("child-output", MFD_CLOEXEC), "memfd_create");
    Checked(fcntl(fd, F_SETFL, O_APPEND), "fcntl");
    return fd;
}

std::string ReadFrom(int fd, std::size_t offset) {
    std::string text;
    char block[4096];
    for (ssize_t n; (n = pread(fd, block, sizeof block, static_cast<off_t>(offset + text.size()))) > 0;) {
        text.append(block, n);
    }
    return text;
}

std::vector<std::string> EnvironmentWith(const ChildProcess::Environment& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty()) entries.push_back(name + "=" + value);
    }
    return entries;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (const std::string& text : texts) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const Environment& environment)
    : output_(NewOutputFile()), errors_(NewOutputFile()) {
    const std::vector<std::string> entries = EnvironmentWith(environment);
    const std::vector<char*> argv = Pointers(command);
    const std::vector<char*> envp = Pointers(entries);

    // A socket, unlike a pipe, can be written without risking SIGPIPE.
    int input[2];
    Checked(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input), "socketpair");

    const pid_t parent = getpid();
    pid_ = Checked(fork(), "fork");
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(input[0], STDIN_FILENO);
        dup2(output_, STDOUT_FILENO);
        dup2(errors_, STDERR_FILENO);
        if (getppid() == parent) execvpe(argv[0], argv.data(), envp.data());
        _exit(kCannotRun);
    }
    close(input[0]);
    input_ = input[1];
}

ChildProcess::~ChildProcess() {
    // In this order: a SIGCONT discards stop signals that are pending, such as the one by which the leak
    // checker stops every thread to scan memory at exit, and the checker would wait for that stop forever.
    Signal(SIGCONT);
    Signal(SIGTERM);
    if (!Wait()) {
        Signal(SIGKILL);
        Wait();
    }
    CloseInput();
    close(output_);
    close(errors_);
}

void ChildProcess::WriteLine(std::string_view line) {
    const std::string text = std::string(line) + '\n';
    send(input_, text.data(), text.size(), MSG_NOSIGNAL);
}

void ChildProcess::CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

std::string ChildProcess::Output() const {
    return ReadFrom(output_, 0);
}

std::string ChildProcess::Errors() const {
    return ReadFrom(errors_, 0);
}

std::optional<std::string> ChildProcess::TakeLine(std::string_view prefix) {
    const std::string text = ReadFrom(output_, output_taken_);
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.starts_with(prefix)) {
            output_taken_ += end + 1;
            return line.substr(prefix.size());
        }
    }
    return std::nullopt;
}

std::optional<std::string> ChildProcess::WaitForLine(std::string_view prefix,
                                                     std::chrono::milliseconds limit) {
    std::optional<std::string> rest;
    const auto settled = [&] {
        const bool ended = !Running();  // asked first, so that its last words are still read
        rest = TakeLine(prefix);
        return rest || ended;
    };
    return WaitUntil(settled, limit) ? rest : std::nullopt;
}

void ChildProcess::Signal(int signal) {
    if (Running()) kill(pid_, signal);
}

bool ChildProcess::Running() {
    int status = 0;
    if (!exit_code_ && waitpid(pid_, &status, WNOHANG) == pid_) {
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalBase + WTERMSIG(status);
    }
    return !exit_code_;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    return WaitUntil([this] { return !Running(); }, limit) ? exit_code_ : std::nullopt;
}

}  // namespace test
