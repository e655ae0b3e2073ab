/*
 * Allocates and frees picture memory directly as system pages, and measures the load a picture
 * puts on an encoder.
 */
#include "component/services/ss_util.h"

#include <algorithm>

#include "component/services/picture_units.h"
#include "platform/win32/memory.h"
#include "util/log.h"

std::uint8_t* CSsUtil::AllocMemery(std::uint32_t dwSize) {
    constexpr std::uint32_t kUnusuallyLarge = 100 << 20;
    if (dwSize == 0) {
        SS_RECORD_FAILURE("=== CSsUtil::AllocMemery. Memery size: 0");
        return nullptr;
    }
    if (dwSize > kUnusuallyLarge) SS_WARN("=== CSsUtil::AllocMemery. Memery size: " << dwSize);

    // The system rounds the size up to whole pages.
    void* pMemory = VirtualAlloc(nullptr, dwSize, MEM_COMMIT, PAGE_READWRITE);
    if (!pMemory) SS_RECORD_FAILURE("=== CSsUtil::AllocMemery. Alloc Memery failed! size: " << dwSize);
    return static_cast<std::uint8_t*>(pMemory);
}

void CSsUtil::FreeMemery(void* pMemory) {
    // MEM_RELEASE requires a size of 0 and frees the entire allocation.
    if (pMemory) VirtualFree(pMemory, 0, MEM_RELEASE);
}

std::uint32_t CSsUtil::GetEncodeLoad(SsCodecType eType, std::uint16_t wWidth, std::uint16_t wHeight) {
    const bool bInPixels = eType == SS_CODEC_RTP_H265 || eType == SS_CODEC_RTP_SCC;
    const std::uint64_t ullLoad =
        bInPixels ? SsCountPaddedPixels(wWidth, wHeight) : SsCountMacroblocks(wWidth, wHeight);
    // Sides of 65535 pad to 65536, whose product is one more than 32 bits can hold.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(ullLoad, UINT32_MAX));
}
