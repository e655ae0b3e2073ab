#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/types.h"

namespace win32 {

// What the registry, version, processor and graphics adapter calls answer from.
struct Machine {
    DWORD major_version = 10;
    DWORD minor_version = 0;
    DWORD processor_type = 0;
    DWORD megahertz = 0;  // 0 when unknown
    std::string processor_name;
    std::string vendor;
    std::vector<std::uint64_t> core_masks;       // for each core, a bit for each of its threads
    std::vector<std::string> graphics_adapters;  // their makers, the default adapter first
    // Compatibility settings by program path. No program has any under X11.
    std::map<std::string, std::string> compatibility_layers;
};

// Read from /proc and /sys on first use, unless SetMachine came first.
Machine GetMachine();
void SetMachine(Machine machine);

}  // namespace win32
