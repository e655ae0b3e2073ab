#include "platform/win32/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "platform/win32/last_error.h"

// munmap needs the size, so each allocation is preceded by one page that holds it.

void* VirtualAlloc(void* address, std::size_t size, DWORD allocation_type, DWORD protection) {
    const std::size_t page = getpagesize();
    const std::size_t mapped = size + page;
    if (address || mapped <= page || allocation_type != MEM_COMMIT || protection != PAGE_READWRITE) {
        return win32::Fail(ERROR_INVALID_PARAMETER, nullptr);
    }
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return win32::Fail(ERROR_NOT_ENOUGH_MEMORY, nullptr);
    std::memcpy(base, &mapped, sizeof mapped);
    return static_cast<char*>(base) + page;
}

BOOL VirtualFree(void* address, std::size_t size, DWORD free_type) {
    if (!address || size != 0 || free_type != MEM_RELEASE) return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
    void* base = static_cast<char*>(address) - getpagesize();
    std::size_t mapped = 0;
    std::memcpy(&mapped, base, sizeof mapped);
    return munmap(base, mapped) == 0;
}
