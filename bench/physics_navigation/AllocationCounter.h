#pragma once
// Heap allocations made since the program started (the global operator new is replaced in
// bench_main.cpp), to report "allocs/frame" beside the times.
#include <cstdint>

namespace bench {
std::int64_t Allocations();
}  // namespace bench
