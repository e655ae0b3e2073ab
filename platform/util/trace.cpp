#include "platform/util/trace.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/util/trace_file.h"

namespace {

constexpr std::size_t kLineCapacity = 1024;
constexpr std::size_t kLineGrowth = 32;
constexpr std::size_t kMaxFileBytes = 8 << 20;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::int32_t LevelFromEnvironment() {
    const std::string text = Environment("SS_TRACE_LEVEL");
    char* end = nullptr;
    const long level = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return MC_TRACE_WARNING;
    return static_cast<std::int32_t>(std::clamp<long>(level, MC_TRACE_OFF, MC_TRACE_DETAIL));
}

std::string DirectoryFromEnvironment() {
    if (std::string dir = Environment("SS_TRACE_DIR"); !dir.empty()) return dir;
    if (std::string dir = Environment("XDG_STATE_HOME"); !dir.empty()) return dir + "/screenshare";
    if (std::string dir = Environment("HOME"); !dir.empty()) return dir + "/.local/state/screenshare";
    return {};
}

// Never destroyed: other libraries still trace while the process exits.
mc_util::TraceFile& ProcessTraceFile() {
    static auto* const file = new mc_util::TraceFile(DirectoryFromEnvironment(), kMaxFileBytes);
    return *file;
}

// "2026-01-31 12:00:00.000 pid/tid E "
std::string LinePrefix(std::int32_t level) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);

    char prefix[80];
    const std::size_t used = std::strftime(prefix, sizeof prefix, "%F %T", &utc);
    (void)std::snprintf(prefix + used, sizeof prefix - used, ".%03d %d/%d %c ", millis, getpid(), gettid(),
                        "EWND"[std::clamp<std::int32_t>(level, MC_TRACE_ERROR, MC_TRACE_DETAIL)]);
    return prefix;
}

// Names and titles come from peers and other programs; they must not forge lines or steer a terminal.
std::string AsOneLine(const char* text) {
    std::string line = text ? text : "";
    const auto is_control = [](unsigned char c) { return c < ' '; };
    std::replace_if(line.begin(), line.end(), is_control, ' ');
    return line + '\n';
}

}  // namespace

std::atomic<std::int32_t> mc_util::trace_level = LevelFromEnvironment();

void mc_set_trace_level(std::int32_t level) {
    mc_util::trace_level = level;
}

std::int32_t mc_get_trace_file_line() {
    return mc_trace_level() >= MC_TRACE_NORMAL;
}

void mc_trace_write(std::int32_t level, const char* text, std::int32_t /*reserved*/) {
    ProcessTraceFile().Append(LinePrefix(level) + AsOneLine(text));
}

void mc_trace_input_error_msg(std::int32_t level, const char* text) {
    if (level == MC_TRACE_ERROR) (void)std::fputs(AsOneLine(text).c_str(), stderr);
}

const char* mccfg_get_trace_dir() {
    const std::string& directory = ProcessTraceFile().directory();
    return directory.empty() ? nullptr : directory.c_str();
}

MC_Trace_Line::MC_Trace_Line(std::int32_t level, const char* tag, const char* file, int line)
    : MC_Text_Stream(kLineCapacity, kLineGrowth), level_(level) {
    if (mc_get_trace_file_line()) {
        const char* slash = std::strrchr(file, '/');
        *this << "[" << (slash ? slash + 1 : file) << ": " << line << "] ";
    }
    *this << tag;
}

MC_Trace_Line::~MC_Trace_Line() {
    try {
        mc_trace_write(level_, c_str(), 0);
        mc_trace_input_error_msg(level_, c_str());
    } catch (const std::exception&) {
        // Out of memory: the line is lost, the process goes on.
    }
}
