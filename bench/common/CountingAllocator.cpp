// The global operator new and delete of every benchmark program, counting allocations.
#include "common/CountingAllocator.h"

namespace {
// Both forms of new add one to a shared counter before calling malloc; the deletes only free, so
// the count never falls.
void* CountedAllocation(std::size_t size) {
    bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would throw here, so a zero size asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
