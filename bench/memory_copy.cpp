// The vector copies beside memcpy, on a 1080p picture.

#include "util/memory_copy.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void CopyPicture(benchmark::State& state, void (*copy)(void*, const void*, std::size_t)) {
    // Running AVX instructions on a processor without them would end the whole program, so this
    // variant is skipped there and the others still run.
    if (copy == SsMemcpyAvx && !__builtin_cpu_supports("avx")) return state.SkipWithError("no AVX");
    const std::vector<char> source(1920 * 1080 * 4, 1);
    std::vector<char> destination(source.size());
    for ([[maybe_unused]] auto iteration : state) {
        copy(destination.data(), source.data(), source.size());
        // Makes the compiler treat the copied bytes as read, so that it can't drop the copy.
        benchmark::ClobberMemory();
    }
    // Each iteration counts 1920 * 1080 * 4 = 8,294,400 bytes.
    state.SetBytesProcessed(state.iterations() * std::ssize(source));
}

// std::memcpy returns a pointer, so it needs this wrapper to fit the void signature that
// CopyPicture takes.
void Memcpy(void* destination, const void* source, std::size_t size) {
    std::memcpy(destination, source, size);
}

BENCHMARK_CAPTURE(CopyPicture, memcpy, Memcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CopyPicture, sse2, SsMemcpySse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CopyPicture, avx, SsMemcpyAvx)->Unit(benchmark::kMicrosecond);

}  // namespace
