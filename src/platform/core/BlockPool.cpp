/*
 * Serves memory from one free list per block size, each size twice the one before. Allocate takes
 * the head of the matching list or makes a block, and Release pushes it back by the size the
 * caller gives. One mutex guards the lists and counters.
 */
#include "platform/core/BlockPool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

namespace engine::block_pool {
namespace {

constexpr std::size_t kSmallestBlock = 64;
constexpr std::size_t kClasses = 6;  // 64, 128, ..., 2048 bytes
static_assert(kSmallestBlock << (kClasses - 1) == kLargestBlock);

// The link is written into the idle block's own memory, so a free list needs no storage of its
// own.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> idle{};
    std::array<std::size_t, kClasses> idleCount{};
    std::size_t made = 0;
    std::size_t oversized = 0;
};

// Never destroyed: blocks freed during static destruction (a world ending at exit) still
// have a pool to go back to.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

// The smallest size that fits: 200 bytes pass 64 and 128 and give class 2, 256 bytes. A request of
// 0 gets class 0.
std::size_t ClassOf(std::size_t size) {
    std::size_t c = 0;
    for (std::size_t block = kSmallestBlock; block < size; block <<= 1) ++c;
    return c;
}

std::size_t BlockSize(std::size_t c) { return kSmallestBlock << c; }

void PushIdle(Pool& pool, std::size_t c, void* memory) {
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = pool.idle[c];
    pool.idle[c] = block;
    ++pool.idleCount[c];
}

}  // namespace

void* Allocate(std::size_t size) {
    Pool& pool = ThePool();
    if (size > kLargestBlock) {
        std::lock_guard lock(pool.mutex);
        ++pool.oversized;
        return ::operator new(size);
    }
    const std::size_t c = ClassOf(size);
    {
        std::lock_guard lock(pool.mutex);
        if (FreeBlock* block = pool.idle[c]) {
            pool.idle[c] = block->next;
            --pool.idleCount[c];
            return block;
        }
        ++pool.made;
    }
    // Outside the lock, so other threads need not wait for the heap.
    return ::operator new(BlockSize(c));
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    // `size` must fall in the class it was allocated with: a 64-byte block released as 128 would
    // later be handed out as 128 bytes.
    PushIdle(pool, ClassOf(size), block);
}

void Reserve(std::size_t count, std::size_t largest) {
    const std::size_t last = ClassOf(std::min(largest, kLargestBlock));
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    // Only tops up, counting blocks already idle. Reserve(10, 300) leaves at least 10 idle in each
    // size from 64 to 512.
    for (std::size_t c = 0; c <= last; ++c)
        for (; pool.idleCount[c] < count; ++pool.made) PushIdle(pool, c, ::operator new(BlockSize(c)));
}

std::size_t BlocksMade() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return pool.made;
}

std::size_t IdleBlocks(std::size_t size) {
    if (size > kLargestBlock) return 0;
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return pool.idleCount[ClassOf(size)];
}

std::size_t Oversized() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return pool.oversized;
}

}  // namespace engine::block_pool
