/*
 * Sends the engine's messages to MC_TRACE at three levels under one prefix.
 */
#pragma once

#include "platform/util/trace.h"

#define VIDEO_ERROR(...) MC_TRACE(MC_TRACE_ERROR, "[video] ", __VA_ARGS__)
#define VIDEO_WARNING(...) MC_TRACE(MC_TRACE_WARNING, "[video] ", __VA_ARGS__)
#define VIDEO_INFO(...) MC_TRACE(MC_TRACE_NORMAL, "[video] ", __VA_ARGS__)
