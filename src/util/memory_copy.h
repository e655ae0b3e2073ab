#pragma once

#include <cstddef>
#include <cstdint>

// Which vector instructions the processor offers for copying.
class CInstructionLevel {
public:
    enum Level : std::uint16_t {
        LEVEL_NONE = 0,
        LEVEL_SSE2 = 2,
        LEVEL_AVX = 7,
        LEVEL_OTHER_VENDOR = 65535,  // not examined further; copies as LEVEL_SSE2 does
    };

    CInstructionLevel();

    // Found once per process.
    static Level Get();

private:
    Level m_wLevel;
};

// Copies `nSrcSize` bytes with the fastest copy that the processor allows, and returns `pDst`.
// Null, with nothing copied, when the size is 0 or larger than `nDstSize`. The two must not overlap.
void* MacroMemcpy(void* pDst, std::size_t nDstSize, const void* pSrc, std::size_t nSrcSize);

// The copies that it chooses from. Call the AVX one only where the processor has it.
void SsMemcpySse2(void* pDst, const void* pSrc, std::size_t nSize);
void SsMemcpyAvx(void* pDst, const void* pSrc, std::size_t nSize);
