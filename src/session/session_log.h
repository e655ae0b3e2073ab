#pragma once

#include "util/log.h"

// A line about a callback of the conference. For members of CSsSession.
#define SS_T120(level, ...) MC_TRACE(level, "[T120] [", get_obj_key() << "] " << __VA_ARGS__)

// The steps of an annotation's way out and in; the component, the role and the annotation log the others.
inline constexpr SsStepSequence kAnnoCreateSteps{"[AnnoCreate]", 16, MC_TRACE_DETAIL};
inline constexpr SsStepSequence kAnnoReceiveSteps{"[AnnoRecive]", 8, MC_TRACE_DETAIL};
inline constexpr SsStepSequence kAnnoReceiveOutline{"[AnnoRecive]", 3};
