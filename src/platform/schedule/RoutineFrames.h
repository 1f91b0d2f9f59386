#pragma once
// Where the coroutine frames of routines live. A frame is a block of one of a few sizes;
// a finished routine's block goes back on its size's free list, never to the heap, so once
// as many routines have run at once as ever will, starting one allocates nothing. Reserve
// makes blocks ahead (at level load), so that the first match's switches, catches and doors
// take blocks instead of making them.
// Frames larger than the largest block come from the heap each time (Oversized counts them).
// Safe to use from several threads (each world runs on one; a few tests run two).
#include <cstddef>

namespace engine::routine_frames {

// The largest frame a block holds, in bytes.
inline constexpr std::size_t kLargestBlock = 2048;

void* Allocate(std::size_t size);
void Release(void* frame, std::size_t size) noexcept;

// Makes idle blocks until `count` blocks of every size up to the one that holds
// `largestFrame` bytes are idle (at level load: the routines a level can run at once; the
// game's routines take 128 to 300 bytes).
void Reserve(std::size_t count, std::size_t largestFrame = kLargestBlock);

// Blocks made so far, all sizes together: it grows only while more routines run at once
// than ever before (or more than were reserved).
std::size_t BlocksMade();
std::size_t IdleBlocks(std::size_t size);
// Frames too large for a block, allocated on the heap so far.
std::size_t Oversized();

}  // namespace engine::routine_frames
