#include "util/memory_copy.h"
#include "util/memory_copy_plan.h"

namespace {

struct Sse2 {
    using Register = __m128i;
    static Register Load(const void* p) { return _mm_load_si128(static_cast<const Register*>(p)); }
    static Register LoadUnaligned(const void* p) { return _mm_loadu_si128(static_cast<const Register*>(p)); }
    static void Store(void* p, Register v) { _mm_store_si128(static_cast<Register*>(p), v); }
    static void StoreUnaligned(void* p, Register v) { _mm_storeu_si128(static_cast<Register*>(p), v); }
    static void Stream(void* p, Register v) { _mm_stream_si128(static_cast<Register*>(p), v); }
};

}  // namespace

void SsMemcpySse2(void* pDst, const void* pSrc, std::size_t nSize) {
    CSsCopyPlan<Sse2>::Copy(pDst, pSrc, nSize);
}
