#pragma once
// Counts heap allocations, so benchmarks can print allocations per frame. Replaces the global
// operator new and delete: include this header in exactly one file of each benchmark program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> heapAllocations{0};

inline void* CountedAllocation(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Sets the counter `name` to the allocations since `before`, per iteration of `state`.
inline void ReportAllocations(benchmark::State& state, long before, const char* name = "allocs_per_frame") {
    double per = state.iterations() > 0 ? static_cast<double>(heapAllocations.load() - before) /
                                              static_cast<double>(state.iterations())
                                        : 0.0;
    state.counters[name] = benchmark::Counter(per);
}
}  // namespace bench

void* operator new(std::size_t size) { return bench::CountedAllocation(size); }
void* operator new[](std::size_t size) { return bench::CountedAllocation(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
