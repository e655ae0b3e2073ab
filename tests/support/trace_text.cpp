/*
 * Notes the log's size at construction and later returns what lies beyond it. The old level is
 * read by a member initializer, before the constructor body changes it.
 */
#include "tests/support/trace_text.h"

#include <algorithm>

#include "tests/support/temp_dir.h"

namespace test {
namespace {

std::string WholeTrace() {
    return ReadFile(std::filesystem::path(mccfg_get_trace_dir()) / "screenshare.log");
}

}  // namespace

TraceText::TraceText(MC_Trace_Level level) : start_(WholeTrace().size()) {
    mc_set_trace_level(level);
}

TraceText::~TraceText() {
    mc_set_trace_level(previous_level_);
}

std::string TraceText::Read() const {
    const std::string text = WholeTrace();
    // If the log has become shorter than start_, this gives an empty string; substr would throw.
    return text.substr(std::min(start_, text.size()));
}

}  // namespace test
