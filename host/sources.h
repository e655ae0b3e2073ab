#pragma once

#include "host/component.h"
#include "host/options.h"

namespace host {

// Prints the monitors, windows and cameras that can be shared.
void ListSources();

// Throws when the source names something that does not exist.
void CheckSource(const Component& component, const Source& source);

// With the token held, before SH_Start.
void SelectSource(const Component& component, const Source& source);

// The size of the monitor that the source lies on.
SsSize MonitorSize(const Component& component, const Source& source);

}  // namespace host
