#include "util/memory_copy.h"

#include <cstring>

#include "util/log.h"

namespace {

CInstructionLevel::Level DetectLevel() {
    // These read CPUID, and report AVX only when the system saves its registers: no trial instruction is
    // needed.
    __builtin_cpu_init();
    if (!__builtin_cpu_is("intel")) return CInstructionLevel::LEVEL_OTHER_VENDOR;
    if (!__builtin_cpu_supports("sse2")) return CInstructionLevel::LEVEL_NONE;
    return __builtin_cpu_supports("avx") ? CInstructionLevel::LEVEL_AVX : CInstructionLevel::LEVEL_SSE2;
}

}  // namespace

CInstructionLevel::CInstructionLevel() : m_wLevel(DetectLevel()) {
    MC_TRACE(MC_TRACE_NORMAL, SS_TAG_AS, "[INST] CInstructionLevel, instruction level is " << m_wLevel);
}

CInstructionLevel::Level CInstructionLevel::Get() {
    static const CInstructionLevel instance;
    return instance.m_wLevel;
}

void* MacroMemcpy(void* pDst, std::size_t nDstSize, const void* pSrc, std::size_t nSrcSize) {
    if (nSrcSize == 0 || nSrcSize > nDstSize) {
        MC_TRACE(MC_TRACE_ERROR, SS_TAG_AS,
                 "MacroMemcpy, srcSize < 0 or dstSize <= srcSize dstSize:" << nDstSize
                                                                           << ", srcSize:" << nSrcSize);
        return nullptr;
    }
    switch (CInstructionLevel::Get()) {
        case CInstructionLevel::LEVEL_AVX:
            SsMemcpyAvx(pDst, pSrc, nSrcSize);
            break;
        case CInstructionLevel::LEVEL_NONE:
            std::memcpy(pDst, pSrc, nSrcSize);
            break;
        default:
            SsMemcpySse2(pDst, pSrc, nSrcSize);
            break;
    }
    return pDst;
}
