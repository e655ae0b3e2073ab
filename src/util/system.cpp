#include "util/system.h"

#include <bit>
#include <vector>

#include "platform/win32/last_error.h"
#include "platform/win32/system_info.h"
#include "util/log.h"
#include "util/registry_key.h"

namespace {

template <class Value>
void TakeRegistryValue(const CSsRegistryKey& key,
                       std::optional<Value> (CSsRegistryKey::*pfnRead)(const char*) const, const char* szName,
                       Value& value) {
    if (const std::optional<Value> read = (key.*pfnRead)(szName)) {
        value = *read;
    } else {
        MC_TRACE(MC_TRACE_ERROR, SS_TAG_AS, "System::InitializeCpuInfo, query failed: " << szName);
    }
}

void ReadDescription(SsCpuInfo& info) {
    const CSsRegistryKey key(HKEY_LOCAL_MACHINE, R"(HARDWARE\DESCRIPTION\System\CentralProcessor\0)");
    if (key.GetError() != ERROR_SUCCESS) {
        MC_TRACE(MC_TRACE_ERROR, SS_TAG_AS, "System::InitializeCpuInfo, open key failed: " << key.GetError());
        return;
    }
    TakeRegistryValue(key, &CSsRegistryKey::ReadNumber, "~MHz", info.dwMHz);
    TakeRegistryValue(key, &CSsRegistryKey::ReadText, "ProcessorNameString", info.name);
    TakeRegistryValue(key, &CSsRegistryKey::ReadText, "VendorIdentifier", info.vendor);
}

const char* ArchitectureName() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    switch (system.dwProcessorType) {
        case PROCESSOR_INTEL_386:
            return "I386";
        case PROCESSOR_INTEL_486:
            return "I486";
        case PROCESSOR_INTEL_PENTIUM:
            return "PENTIUM";
        case PROCESSOR_INTEL_IA64:
            return "IA64";
        case PROCESSOR_AMD_X8664:
            return "X86_64";
        default:
            return "UNKNOW";
    }
}

void CountCores(SsCpuInfo& info) {
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> records;
    DWORD dwBytes = 0;
    while (!GetLogicalProcessorInformation(records.data(), &dwBytes)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;
        records.resize(dwBytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
    }
    for (const auto& record : records) {
        if (record.Relationship != RelationProcessorCore) continue;
        ++info.iCoreCount;
        info.iThreadCount += std::popcount(record.ProcessorMask);
    }
}

}  // namespace

SsCpuLevel SsCpuInfo::GetPerformanceLevel() const {
    constexpr int kQuadCore = 4;
    const bool bFastFamily = name.find("i7") != std::string::npos;
    if (iCoreCount > kQuadCore) return SS_CPU_LEVEL_HIGH;
    if (iCoreCount == kQuadCore) {
        return bFastFamily && iThreadCount >= 2 * kQuadCore ? SS_CPU_LEVEL_HIGH : SS_CPU_LEVEL_MEDIUM;
    }
    return bFastFamily && iThreadCount >= kQuadCore ? SS_CPU_LEVEL_MEDIUM : SS_CPU_LEVEL_LOW;
}

SsOsVersion System::GetOsVersionCode() {
    DWORD dwMajor = 0;
    DWORD dwMinor = 0;
    RtlGetNtVersionNumbers(&dwMajor, &dwMinor, nullptr);

    constexpr SsOsVersion kByMinor[] = {SS_OS_6_0, SS_OS_6_1, SS_OS_6_2, SS_OS_6_2};
    switch (dwMajor) {
        case 4:
            return SS_OS_4;
        case 5:
        case 6:
            return dwMinor < std::size(kByMinor) ? kByMinor[dwMinor] : SS_OS_6_4_PLUS;
        case 10:
            return dwMinor == 0 ? SS_OS_10_0 : SS_OS_10_1_PLUS;
        default:
            return SS_OS_UNKNOWN;
    }
}

SsCpuInfo System::InitializeCpuInfo() {
    SsCpuInfo info;
    ReadDescription(info);
    info.architecture = ArchitectureName();
    CountCores(info);
    MC_TRACE(MC_TRACE_NORMAL, SS_TAG_AS,
             "System::InitializeCpuInfo, " << info.vendor << " " << info.name << " " << info.architecture
                                           << ", MHz:" << info.dwMHz << ", cores:" << info.iCoreCount
                                           << ", threads:" << info.iThreadCount);
    return info;
}

const SsCpuInfo& System::GetCpuInfo() {
    static const SsCpuInfo m_stSystemCpuInfo = InitializeCpuInfo();
    return m_stSystemCpuInfo;
}
