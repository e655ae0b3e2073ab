#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace mc_util {

// The file behind the trace, readable by its owner only. Several processes may append to the same one.
// When it reaches `max_bytes` it replaces "screenshare.log.1" and a new one begins.
class TraceFile {
public:
    TraceFile(std::string directory, std::size_t max_bytes);
    ~TraceFile();

    // Creates directory and file when first needed. A line that cannot be written is dropped.
    void Append(std::string_view line);
    const std::string& directory() const { return directory_; }

private:
    bool Open();
    void Close();
    void RetireIfFull();

    const std::string directory_;
    const std::string path_;
    const std::size_t max_bytes_;
    std::mutex mutex_;
    int fd_ = -1;  // guarded by mutex_
};

}  // namespace mc_util
