// Traces one line at each level and exits: the trace's settings are read when a process starts.

#include "platform/util/trace.h"

int main() {
    MC_TRACE(MC_TRACE_ERROR, "[probe] ", "error");
    MC_TRACE(MC_TRACE_WARNING, "[probe] ", "warning");
    MC_TRACE(MC_TRACE_NORMAL, "[probe] ", "normal");
    MC_TRACE(MC_TRACE_DETAIL, "[probe] ", "detail");
}
