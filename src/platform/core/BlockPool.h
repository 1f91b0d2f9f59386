#pragma once
// Memory for what comes and goes during play: routine frames, and the audio manager's extra
// effect channels. A request is served by a block of one of six sizes; a freed block goes
// back on its size's free list, never to the heap, so once as many blocks have been in use at
// once as ever will, taking one allocates nothing. Reserve makes blocks ahead (at level
// load), so that the first match's switches, catches and doors take blocks instead of making
// them. Requests larger than the largest block go to the heap each time (Oversized counts
// them).
// Safe to use from several threads (each world runs on one; a few tests run two).
#include <cstddef>

namespace engine::block_pool {

// The most bytes a block holds.
inline constexpr std::size_t kLargestBlock = 2048;

void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;

// Makes idle blocks until `count` blocks of every size up to the one that holds `largest`
// bytes are idle (at level load: the routines a level can run at once; the game's routines
// take 128 to 300 bytes).
void Reserve(std::size_t count, std::size_t largest = kLargestBlock);

// Blocks made so far, all sizes together: it grows only while more blocks are in use at
// once than ever before (or than were reserved).
std::size_t BlocksMade();
std::size_t IdleBlocks(std::size_t size);
// Requests too large for a block, served by the heap so far.
std::size_t Oversized();

}  // namespace engine::block_pool
