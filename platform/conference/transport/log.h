/*
 * Marks the conference layer's trace lines with a common prefix.
 */
#pragma once

#include "platform/util/trace.h"

#define CONFERENCE_TRACE(level, ...) MC_TRACE(MC_TRACE_##level, "[conference] ", __VA_ARGS__)
