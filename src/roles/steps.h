#pragma once

#include "util/log.h"

// The roles' numbered sequences. The component writes step 1 of those that the host or the token sets off.

inline constexpr SsStepSequence kSharerStart{"[Sharer][Start]", 14};
inline constexpr SsStepSequence kSharerStop{"[Sharer][Stop]", 15};
inline constexpr SsStepSequence kSharerAnnoStart{"[Sharer][AnnoStart]", 13};
inline constexpr SsStepSequence kSharerAnnoStop{"[Sharer][AnnoStop]", 12};
inline constexpr SsStepSequence kSharerFrame{"[Sharer][Frame]", 8, MC_TRACE_DETAIL};

inline constexpr SsStepSequence kViewerStart{"[Viewer][Start]", 12};
inline constexpr SsStepSequence kViewerStop{"[Viewer][Stop]", 13};
inline constexpr SsStepSequence kViewerAnnoStart{"[Viewer][AnnoStart]", 8};
inline constexpr SsStepSequence kViewerAnnoStop{"[Viewer][AnnoStop]", 7};
