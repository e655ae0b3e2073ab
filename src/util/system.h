#pragma once

#include <cstdint>
#include <string>

enum SsCpuLevel : std::uint32_t { SS_CPU_LEVEL_LOW = 0, SS_CPU_LEVEL_MEDIUM = 1, SS_CPU_LEVEL_HIGH = 2 };

// Named for the version numbers that they stand for.
enum SsOsVersion : std::uint32_t {
    SS_OS_UNKNOWN = 0,
    SS_OS_4 = 1,
    SS_OS_6_0 = 5,       // and 5.0
    SS_OS_6_1 = 6,       // and 5.1
    SS_OS_6_4_PLUS = 7,  // and 5.4 up
    SS_OS_6_2 = 8,       // and 6.3, 5.2, 5.3
    SS_OS_10_0 = 9,
    SS_OS_10_1_PLUS = 10,
};

struct SsCpuInfo {
    std::int32_t iCoreCount = 0;
    std::int32_t iThreadCount = 0;
    std::uint32_t dwMHz = 3000;
    std::string vendor;
    std::string architecture;
    std::string name;

    SsCpuLevel GetPerformanceLevel() const;
};

// Facts about the machine. Any thread.
class System {
public:
    // The version is read when the object is made, and is the object's own.
    SsOsVersion GetVersion() const { return m_eVersion; }
    static SsOsVersion GetOsVersionCode();

    // The processor's facts are read once per process.
    static SsCpuLevel GetCpuPerformanceLevel() { return GetCpuInfo().GetPerformanceLevel(); }
    static std::int32_t GetCpuCoreCount() { return GetCpuInfo().iCoreCount; }
    static std::int32_t GetCpuThreadCount() { return GetCpuInfo().iThreadCount; }
    static SsCpuInfo InitializeCpuInfo();

private:
    static const SsCpuInfo& GetCpuInfo();

    SsOsVersion m_eVersion = GetOsVersionCode();
};
