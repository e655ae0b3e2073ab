/*
 * Reads a host process's CPU time and peak memory from /proc at each call.
 */
#include "bench/screen_to_screen/host.h"

#include <unistd.h>

#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace bench::screen_to_screen {
namespace {

using test::ReadFile;

// utime + stime.
double CpuSeconds(pid_t pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The program's name may itself hold spaces or ')', so counting starts after the last ')', at
    // field 3.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stoll(field);
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Gives 0 when the name is absent; stoll skips leading blanks and stops at the unit.
long long Field(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name);
    return at == std::string::npos ? 0 : std::stoll(text.substr(at + name.size()));
}

}  // namespace

double Host::CpuSeconds() const {
    return screen_to_screen::CpuSeconds(pid());
}

double Host::PeakMegabytes() const {
    // VmHWM is in kB: 204800 gives 200.
    return static_cast<double>(Field(ReadFile("/proc/" + std::to_string(pid()) + "/status"), "VmHWM:")) /
           1024;
}

}  // namespace bench::screen_to_screen
