#pragma once

#include <cstddef>

#include "platform/win32/types.h"

inline constexpr DWORD MEM_COMMIT = 0x1000;
inline constexpr DWORD MEM_RELEASE = 0x8000;
inline constexpr DWORD PAGE_READWRITE = 0x04;

// Zeroed, committed read-write pages at an address of the system's choice, or null.
void* VirtualAlloc(void* address, std::size_t size, DWORD allocation_type, DWORD protection);
// Releases a whole allocation: `size` is 0 and `free_type` MEM_RELEASE.
BOOL VirtualFree(void* address, std::size_t size, DWORD free_type);
