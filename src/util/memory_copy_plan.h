#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// The plan that the SSE2 and the AVX copy share. `Vector` gives the register type and its loads and stores.
// Each copy instantiates it in a file of its own, compiled for its instruction set.
template <class Vector>
class CSsCopyPlan {
public:
    static void Copy(void* pDst, const void* pSrc, std::size_t nSize) {
        CSsCopyPlan plan(pDst, pSrc, nSize);
        if (nSize > kWidth) plan.CopyBulk();
        std::memcpy(plan.m_pDst, plan.m_pSrc, plan.m_nLeft);
    }

private:
    static constexpr std::size_t kWidth = sizeof(typename Vector::Register);
    static constexpr std::size_t kBlock = 8 * kWidth;
    static constexpr std::size_t kPrefetchDistance = 2 * kBlock;
    // More than this would only push everything else out of the cache.
    static constexpr std::size_t kLargestCachedCopy = 2 << 20;

    CSsCopyPlan(void* pDst, const void* pSrc, std::size_t nSize)
        : m_pDst(static_cast<char*>(pDst)), m_pSrc(static_cast<const char*>(pSrc)), m_nLeft(nSize) {}

    static std::size_t DistanceToAligned(const void* p) {
        return -reinterpret_cast<std::uintptr_t>(p) % kWidth;
    }

    void CopyBulk() {
        Vector::StoreUnaligned(m_pDst, Vector::LoadUnaligned(m_pSrc));
        Advance(DistanceToAligned(m_pDst));

        if (m_nLeft <= kLargestCachedCopy) return CopyBlocks<Vector::LoadUnaligned, Vector::Store>();
        if (DistanceToAligned(m_pSrc) == 0) {
            CopyBlocks<Vector::Load, Vector::Stream>();
        } else {
            CopyBlocks<Vector::LoadUnaligned, Vector::Stream>();
        }
        _mm_sfence();
    }

    template <auto Load, auto Store>
    void CopyBlocks() {
        for (; m_nLeft >= kBlock; Advance(kBlock)) {
            if (m_nLeft > kPrefetchDistance) _mm_prefetch(m_pSrc + kPrefetchDistance, _MM_HINT_NTA);
            for (std::size_t i = 0; i < kBlock; i += kWidth)
                Store(m_pDst + i, Load(m_pSrc + i));
        }
    }

    void Advance(std::size_t nBytes) {
        m_pDst += nBytes;
        m_pSrc += nBytes;
        m_nLeft -= nBytes;
    }

    char* m_pDst;
    const char* m_pSrc;
    std::size_t m_nLeft;
};
