#pragma once

#include "util/annotation_steps.h"
#include "util/log.h"

// A line about a callback of the conference. For members of CSsSession.
#define SS_T120(level, ...) MC_TRACE(level, "[T120] [", get_obj_key() << "] " << __VA_ARGS__)
