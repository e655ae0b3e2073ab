#include "util/memory_copy.h"
#include "util/memory_copy_plan.h"

namespace {

struct Avx {
    using Register = __m256i;
    static Register Load(const void* p) { return _mm256_load_si256(static_cast<const Register*>(p)); }
    static Register LoadUnaligned(const void* p) {
        return _mm256_loadu_si256(static_cast<const Register*>(p));
    }
    static void Store(void* p, Register v) { _mm256_store_si256(static_cast<Register*>(p), v); }
    static void StoreUnaligned(void* p, Register v) { _mm256_storeu_si256(static_cast<Register*>(p), v); }
    static void Stream(void* p, Register v) { _mm256_stream_si256(static_cast<Register*>(p), v); }
};

}  // namespace

void SsMemcpyAvx(void* pDst, const void* pSrc, std::size_t nSize) {
    CSsCopyPlan<Avx>::Copy(pDst, pSrc, nSize);
}
