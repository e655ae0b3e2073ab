#pragma once

#include "platform/win32/types.h"

inline constexpr DWORD PROCESSOR_INTEL_386 = 386;
inline constexpr DWORD PROCESSOR_INTEL_486 = 486;
inline constexpr DWORD PROCESSOR_INTEL_PENTIUM = 586;
inline constexpr DWORD PROCESSOR_INTEL_IA64 = 2200;
inline constexpr DWORD PROCESSOR_AMD_X8664 = 8664;

struct SYSTEM_INFO {
    DWORD dwProcessorType = 0;
};

enum LOGICAL_PROCESSOR_RELATIONSHIP : DWORD { RelationProcessorCore = 0 };

struct SYSTEM_LOGICAL_PROCESSOR_INFORMATION {
    ULONG_PTR ProcessorMask = 0;
    LOGICAL_PROCESSOR_RELATIONSHIP Relationship = RelationProcessorCore;
};

void GetSystemInfo(SYSTEM_INFO* info);

// `*bytes` becomes the size needed; a smaller buffer fails with ERROR_INSUFFICIENT_BUFFER.
BOOL GetLogicalProcessorInformation(SYSTEM_LOGICAL_PROCESSOR_INFORMATION* records, DWORD* bytes);

// Any of the three may be null.
void RtlGetNtVersionNumbers(DWORD* major, DWORD* minor, DWORD* build);

// The running program's path, whatever the module. Returns its length, 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, WCHAR* path, DWORD capacity);
