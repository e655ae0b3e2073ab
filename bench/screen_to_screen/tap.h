#pragma once

// The viewer's link in the screen-to-screen benchmark, which passes through this program on its way to the
// server so that the bytes that reach the viewer can be counted.

#include <sys/un.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bench::screen_to_screen {

// Stands between the viewer and the server, passing all on and counting the bytes that reach the viewer.
class Tap {
public:
    Tap(const std::string& path, std::string server);
    ~Tap();

    long long bytes() const { return bytes_; }

private:
    static sockaddr_un AddressOf(const std::string& path);
    static bool Pass(int from, int to, std::vector<char>& buffer, long long* count);
    void Run();
    void Accept();

    const std::string server_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::vector<std::pair<int, int>> links_;
    long long counted_ = 0;
    std::atomic<long long> bytes_ = 0;
    std::thread thread_;
};

}  // namespace bench::screen_to_screen
