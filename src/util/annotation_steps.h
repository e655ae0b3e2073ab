#pragma once

#include "util/log.h"

// The steps of an annotation's way out and in, in detail and in outline. They cross the component, the role,
// the overlay and the session.

inline constexpr SsStepSequence kAnnoCreateSteps{"[AnnoCreate]", 16, MC_TRACE_DETAIL};
inline constexpr SsStepSequence kAnnoCreateOutline{"[AnnoCreate]", 5};
inline constexpr SsStepSequence kAnnoReceiveSteps{"[AnnoRecive]", 8, MC_TRACE_DETAIL};
inline constexpr SsStepSequence kAnnoReceiveOutline{"[AnnoRecive]", 3};
