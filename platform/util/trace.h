#pragma once

#include <atomic>
#include <cstdint>

#include "platform/util/text_stream.h"

// The trace goes to "screenshare.log" in the trace directory, and errors to stderr as well.
//   SS_TRACE_LEVEL   -1 (nothing) to 3; the default is 1
//   SS_TRACE_DIR     the default is $XDG_STATE_HOME/screenshare, or ~/.local/state/screenshare
// Everything here may be called from any thread.

enum MC_Trace_Level : std::int32_t {
    MC_TRACE_OFF = -1,
    MC_TRACE_ERROR = 0,
    MC_TRACE_WARNING = 1,
    MC_TRACE_NORMAL = 2,
    MC_TRACE_DETAIL = 3,
};

namespace mc_util {
extern std::atomic<std::int32_t> trace_level;  // in the header so that a skipped line costs no call
}

inline std::int32_t mc_trace_level() {
    return mc_util::trace_level.load(std::memory_order_relaxed);
}
void mc_set_trace_level(std::int32_t level);

// Whether lines begin with their place in the source: they do from the normal level up.
std::int32_t mc_get_trace_file_line();

// Appends one line to the trace file.
void mc_trace_write(std::int32_t level, const char* text, std::int32_t reserved);

// Shows the line on stderr when it is an error.
void mc_trace_input_error_msg(std::int32_t level, const char* text);

// Null when the environment names none. Fixed at the first call or the first line written.
const char* mccfg_get_trace_dir();

// One line of the trace, written when the object goes. Use it through MC_TRACE.
class MC_Trace_Line : public MC_Text_Stream {
public:
    MC_Trace_Line(std::int32_t level, const char* tag, const char* file, int line);
    ~MC_Trace_Line();

private:
    std::int32_t level_;
};

// MC_TRACE(MC_TRACE_WARNING, "[video] ", "dropped " << count << " packets");
// An expression of type void. Above the trace level, the message is not evaluated.
#define MC_TRACE(level, tag, ...) \
    (mc_trace_level() < (level) ? void() : void(MC_Trace_Line(level, tag, __FILE__, __LINE__) << __VA_ARGS__))
