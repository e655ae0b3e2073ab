#pragma once

#include <cstdint>
#include <string>

#include "platform/util/trace.h"

namespace test {

// Sets the trace level for its lifetime and reads back what was traced since it was made.
class TraceText {
public:
    explicit TraceText(MC_Trace_Level level = MC_TRACE_DETAIL);
    ~TraceText();

    std::string Read() const;

private:
    std::int32_t previous_level_ = mc_trace_level();
    std::size_t start_;
};

}  // namespace test
