/*
 * Reports the processor and system version from the machine description, and the program's path
 * from /proc.
 */
#include "platform/win32/system_info.h"

#include <filesystem>
#include <utility>

#include "platform/win32/last_error.h"
#include "platform/win32/machine.h"
#include "platform/win32/text.h"

void GetSystemInfo(SYSTEM_INFO* info) {
    info->dwProcessorType = win32::GetMachine().processor_type;
}

BOOL GetLogicalProcessorInformation(SYSTEM_LOGICAL_PROCESSOR_INFORMATION* records, DWORD* bytes) {
    const std::vector<std::uint64_t> masks = win32::GetMachine().core_masks;
    const auto needed = static_cast<DWORD>(masks.size() * sizeof *records);
    // The size is stored on success as well. With four cores and records of 16 bytes it becomes
    // 64, so a caller that passed 0 gets FALSE and can come back with a buffer of 64 bytes.
    if (std::exchange(*bytes, needed) < needed) return win32::Fail(ERROR_INSUFFICIENT_BUFFER, FALSE);
    for (const std::uint64_t mask : masks)
        *records++ = {mask, RelationProcessorCore};
    return TRUE;
}

void RtlGetNtVersionNumbers(DWORD* major, DWORD* minor, DWORD* build) {
    const win32::Machine machine = win32::GetMachine();
    if (major) *major = machine.major_version;
    if (minor) *minor = machine.minor_version;
    if (build) *build = 0;
}

DWORD GetModuleFileNameW(HMODULE /*module*/, WCHAR* path, DWORD capacity) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // A path that does not fit together with its terminator also gives 0; it is not cut short.
    return error ? win32::Fail(ERROR_FILE_NOT_FOUND, 0) : win32::CopyAsWide(program.native(), path, capacity);
}
