// The global operator new and delete of every benchmark program, counting allocations.
#include "common/CountingAllocator.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
// The distinct call stacks of traced allocations, each with how often it allocated; written
// to the file named by NC_ALLOC_TRACE when the program ends. Fixed in size, so tracing
// allocates nothing itself (backtrace() takes its memory from malloc, not operator new).
class StackTable {
public:
    // A stack seen before only gains a count, found by a linear search; its `size` stays that of
    // the first allocation. A call site that asks for 32 bytes and then 64 through the same frames
    // is listed as 2 allocations of 32 bytes.
    void Add(std::size_t size) {
        void* frames[kDepth];
        const int depth = ::backtrace(frames, kDepth);
        // The stack is captured before locking, so threads wait for each other only during the
        // table search and update.
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < used_; ++i)
            if (stacks_[i].Matches(frames, depth)) {
                ++stacks_[i].count;
                return;
            }
        // With the table full, stacks already in it go on counting; only allocations from new
        // stacks add to `lost_`.
        if (used_ == stacks_.size()) {
            ++lost_;
            return;
        }
        Stack& s = stacks_[used_++];
        s.depth = depth;
        s.size = size;
        s.count = 1;
        std::memcpy(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth));
    }

    // Runs at program exit, since the table is a static local of Stacks(). Text is formatted in
    // stack buffers and written straight to the descriptor, which needs no operator new.
    ~StackTable() {
        const char* path = std::getenv("NC_ALLOC_TRACE");
        if (!path || !*path || used_ == 0) return;
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        for (std::size_t i = 0; i < used_; ++i) {
            char header[80];
            const int n = std::snprintf(header, sizeof header, "%ld allocations of %zu bytes\n",
                                        stacks_[i].count, stacks_[i].size);
            if (::write(fd, header, static_cast<std::size_t>(n)) < 0) break;
            ::backtrace_symbols_fd(stacks_[i].frames, stacks_[i].depth, fd);
        }
        char footer[64];
        const int n = std::snprintf(footer, sizeof footer, "%ld allocations not traced\n", lost_);
        if (lost_ > 0 && ::write(fd, footer, static_cast<std::size_t>(n)) < 0) {}
        ::close(fd);
    }

private:
    static constexpr int kDepth = 40;
    struct Stack {
        void* frames[kDepth];
        int depth;
        std::size_t size;
        long count;
        // Depth is compared first, so memcmp reads only the entries that both stacks filled.
        bool Matches(void* const* other, int otherDepth) const {
            return depth == otherDepth && std::memcmp(frames, other, sizeof(void*) * static_cast<std::size_t>(depth)) == 0;
        }
    };
    std::array<Stack, 1024> stacks_{};
    std::size_t used_ = 0;
    long lost_ = 0;
    std::mutex mutex_;
};

StackTable& Stacks() {
    static StackTable table;
    return table;
}

// The environment is read once, on the first call; an empty value counts as unset.
bool TracingWanted() {
    static const bool wanted = [] {
        const char* path = std::getenv("NC_ALLOC_TRACE");
        return path && *path;
    }();
    return wanted;
}

// Counts the request before malloc runs, so a failed one is included. Relaxed order is enough for
// a plain tally that guards no other data.
void* CountedAllocation(std::size_t size) {
    bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::traceAllocations.load(std::memory_order_relaxed) && TracingWanted()) {
        // Should Add() itself allocate on this thread, the nested call is counted but not traced;
        // otherwise it would lock the held, non-recursive `mutex_` again.
        static thread_local bool inside = false;
        if (!inside) {
            inside = true;
            Stacks().Add(size);
            inside = false;
        }
    }
    // malloc(0) may return null, which would look like a failure here, so a zero-size request
    // takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
// The sized forms ignore the size, because free() needs only the pointer.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
