#pragma once
// Counts heap allocations, so benchmarks can print allocations per frame. Every benchmark
// program links CountingAllocator.cpp (nc_add_bench adds it), which replaces the global
// operator new and delete; include this header wherever a benchmark reads the count.
// To find where they come from, run the program with NC_ALLOC_TRACE=FILE: the call stacks of
// the allocations made while `traceAllocations` is set are counted, and written there when
// the program ends (bench/scripts/alloc_sites.py names their frames).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> heapAllocations{0};
inline std::atomic<bool> traceAllocations{false};

// Sets the counter `name` to the allocations since `before`, per iteration of `state`.
inline void ReportAllocations(benchmark::State& state, long before, const char* name = "allocs_per_frame") {
    double per = state.iterations() > 0 ? static_cast<double>(heapAllocations.load() - before) /
                                              static_cast<double>(state.iterations())
                                        : 0.0;
    state.counters[name] = benchmark::Counter(per);
}
}  // namespace bench
