#pragma once
// Private to the physics module: a uniform grid over the ground plane (x, z) that tells the
// queries and the trigger search which colliders may touch a box, so that they test a few
// neighbours instead of every collider of the level.
//
// The grid is rebuilt from the colliders' bounds as of their last sync (a counting sort:
// about 15 ns per collider); its cells cover the bounds of all colliders, at least 2 units
// wide, at most 64 × 64 of them. A collider that spans more than a quarter of the cells (a
// floor) is kept aside and offered to every search.
//
// A search returns every collider whose bounds meet the box in x and z, each once, sorted
// by its place in the world's collider list: callers walk them exactly as they would walk
// the whole list, minus those that lie apart, so results and their order do not change.
// Buffers grow to the largest level seen and then stay: searches never allocate.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

struct ColliderProxy;

class BroadPhase {
public:
    // Sorts the proxies into cells; indices in searches are indices into `proxies`.
    void Rebuild(std::span<const ColliderProxy> proxies);
    // The proxies whose bounds may meet the box [lo, hi] (y is not looked at), ascending.
    // Valid until the next search or rebuild.
    std::span<const int> Search(Vector3 lo, Vector3 hi);

private:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive; empty when x1 < x0
    };
    inline CellRange RangeOf(Vector3 lo, Vector3 hi) const;
    inline int CellOf(float value, float origin, int count) const;

    float originX_ = 0, originZ_ = 0;
    float inverseCell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<CellRange> ranges_;     // per proxy; empty for the wide ones
    std::vector<int> cellStart_;        // per cell, into entries_ (one more at the end)
    std::vector<int> cellFill_;         // scratch while filling
    std::vector<int> entries_;          // proxy indices, cell after cell
    std::vector<int> wide_;             // proxies offered to every search
    std::vector<std::uint32_t> stamp_;  // per proxy: the search that last took it
    std::uint32_t search_ = 0;
    std::vector<int> found_;
};

}  // namespace engine
