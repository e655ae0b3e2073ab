#include "platform/util/trace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace mc_util {

TraceFile::TraceFile(std::string directory, std::size_t max_bytes)
    : directory_(std::move(directory)), path_(directory_ + "/screenshare.log"), max_bytes_(max_bytes) {}

TraceFile::~TraceFile() {
    Close();
}

void TraceFile::Append(std::string_view line) {
    const std::lock_guard lock(mutex_);
    if (fd_ < 0 && !Open()) return;
    if (write(fd_, line.data(), line.size()) > 0) RetireIfFull();
}

bool TraceFile::Open() {
    if (directory_.empty()) return false;
    // A directory made here is its owner's alone, as the file is.
    std::error_code ignored;
    if (std::filesystem::create_directories(directory_, ignored)) {
        std::filesystem::permissions(directory_, std::filesystem::perms::owner_all, ignored);
    }

    constexpr mode_t kOwnerOnly = 0600;
    fd_ =
        open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, kOwnerOnly);
    if (fd_ < 0) return false;

    // In a shared directory somebody else may have put a file there first.
    struct stat file {};
    const bool ours = fstat(fd_, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == geteuid();
    if (!ours || fchmod(fd_, kOwnerOnly) != 0) Close();
    return fd_ >= 0;
}

void TraceFile::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

void TraceFile::RetireIfFull() {
    struct stat open_file {};
    if (fstat(fd_, &open_file) != 0 || static_cast<std::size_t>(open_file.st_size) < max_bytes_) return;

    // Another process may have retired it already.
    struct stat named_file {};
    if (stat(path_.c_str(), &named_file) == 0 && named_file.st_ino == open_file.st_ino) {
        (void)std::rename(path_.c_str(), (path_ + ".1").c_str());
    }
    Close();
}

}  // namespace mc_util
