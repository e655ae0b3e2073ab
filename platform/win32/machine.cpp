#include "platform/win32/machine.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/win32/system_info.h"

namespace win32 {
namespace {

using Processor = std::map<std::string, std::string>;

// /proc/cpuinfo has a block of "key<tabs>: value" lines for each hardware thread.
std::vector<Processor> ReadProcessors() {
    std::vector<Processor> processors;
    std::ifstream file("/proc/cpuinfo");
    for (std::string line; std::getline(file, line);) {
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, line.find_first_of("\t:"));
        if (key == "processor") processors.emplace_back();
        if (!processors.empty()) processors.back()[key] = line.substr(colon + 2);
    }
    return processors;
}

std::vector<std::uint64_t> CoreMasks(std::vector<Processor>& processors) {
    constexpr unsigned kMaskBits = 64;
    std::map<std::string, std::uint64_t> cores;
    for (Processor& processor : processors) {
        const std::string& core =
            processor.contains("core id") ? processor["core id"] : processor["processor"];
        std::uint64_t& mask = cores[processor["physical id"] + "/" + core];
        mask |= std::uint64_t{1} << std::strtoul(processor["processor"].c_str(), nullptr, 10) % kMaskBits;
    }
    std::vector<std::uint64_t> masks;
    masks.reserve(cores.size());
    for (const auto& core : cores)
        masks.push_back(core.second);
    return masks;
}

std::string FirstWord(const std::string& path) {
    std::string word;
    std::ifstream(path) >> word;
    return word;
}

std::vector<std::string> ReadGraphicsAdapters() {
    constexpr int kMaxCards = 16;
    const std::map<std::string, std::string> makers = {
        {"0x10de", "NVIDIA"}, {"0x1002", "AMD"}, {"0x8086", "Intel"}};
    std::vector<std::string> adapters;
    for (int card = 0; card < kMaxCards; ++card) {
        const std::string device = "/sys/class/drm/card" + std::to_string(card) + "/device/";
        const std::string vendor = FirstWord(device + "vendor");
        if (vendor.empty()) continue;
        const bool is_default = FirstWord(device + "boot_vga") == "1";
        adapters.insert(is_default ? adapters.begin() : adapters.end(),
                        makers.contains(vendor) ? makers.at(vendor) : vendor);
    }
    return adapters;
}

Machine ReadMachine() {
    Machine machine;
    machine.graphics_adapters = ReadGraphicsAdapters();
#ifdef __x86_64__
    machine.processor_type = PROCESSOR_AMD_X8664;
#endif
    std::vector<Processor> processors = ReadProcessors();
    if (processors.empty()) {
        machine.core_masks.assign(std::max(std::thread::hardware_concurrency(), 1u), 1);
        return machine;
    }
    machine.processor_name = processors.front()["model name"];
    machine.vendor = processors.front()["vendor_id"];
    machine.megahertz = static_cast<DWORD>(std::strtoul(processors.front()["cpu MHz"].c_str(), nullptr, 10));
    machine.core_masks = CoreMasks(processors);
    return machine;
}

std::mutex mutex;
std::optional<Machine> current;  // guarded by mutex

}  // namespace

Machine GetMachine() {
    const std::lock_guard lock(mutex);
    if (!current) current = ReadMachine();
    return *current;
}

void SetMachine(Machine machine) {
    const std::lock_guard lock(mutex);
    current = std::move(machine);
}

}  // namespace win32
