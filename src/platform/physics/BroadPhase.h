#pragma once
// Private to the physics module: a uniform grid over the ground plane (x, z) that tells the
// queries and the trigger search which colliders may touch a box, so that they test a few
// neighbours instead of every collider of the level.
//
// The grid is rebuilt from the colliders' bounds when colliders join or leave (a counting
// sort: about 15 ns per collider); its cells cover the bounds of all colliders, at least 2
// units wide, at most 64 × 64 of them. A collider that spans more than a quarter of the
// cells (a floor) is kept aside and offered to every search.
//
// Most colliders of a level never move. One that moves after a rebuild (a character, a
// door) is told with Moved(): it leaves the cells of the rebuild for a second set of cells
// that holds only the movers, re-sorted by Refit() from their new bounds (the movers plus
// one pass over the cells; a short list of movers is checked one by one instead). So a frame
// in which characters walk costs in proportion to the characters, not to the level.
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
    // Sorts the proxies into cells; indices in searches are indices into `proxies`. Every
    // proxy counts as unmoved afterwards.
    void Rebuild(std::span<const ColliderProxy> proxies);
    // The proxy at `index` (below the count of the last rebuild) has new bounds: it is
    // searched among the movers from the next Refit on.
    void Moved(int index);
    // Sorts the movers into their cells from their bounds in `proxies`, the same list as the
    // last rebuild's (with the movers' new bounds).
    void Refit(std::span<const ColliderProxy> proxies);
    // The proxies whose bounds may meet the box [lo, hi] (y is not looked at), ascending.
    // Valid until the next search or rebuild.
    std::span<const int> Search(Vector3 lo, Vector3 hi);

private:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive; empty when x1 < x0
    };
    inline CellRange RangeOf(Vector3 lo, Vector3 hi) const;
    inline int CellOf(float value, float origin, int count) const;
    // The cells of a proxy's bounds; empty (and `wide` set) for one offered to every search.
    CellRange CellsOf(const ColliderProxy& p, bool& wide) const;
    static bool Meet(const CellRange& a, const CellRange& b) {
        return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1;
    }

    // Where a proxy is searched: in the rebuild's cells, among the wide ones, or among the
    // movers.
    enum class Place : std::uint8_t { Cell, Wide, Mover };
    // Up to this many movers are checked one by one: cheaper than a pass over the cells.
    static constexpr std::size_t kMoversCheckedInTurn = 16;

    float originX_ = 0, originZ_ = 0;
    float inverseCell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<CellRange> ranges_;     // per proxy; empty for the wide ones
    std::vector<int> cellStart_;        // per cell, into entries_ (one more at the end)
    std::vector<int> cellFill_;         // scratch while filling
    std::vector<int> entries_;          // proxy indices, cell after cell
    std::vector<int> wide_;             // proxies offered to every search
    int wideAbove_ = 0;                 // a proxy over more cells than this is wide
    std::vector<Place> place_;          // per proxy
    std::vector<int> movers_;           // proxies moved since the rebuild
    std::vector<CellRange> moverRanges_;  // per mover, as of the last refit
    std::vector<int> moverStart_;       // per cell, into moverEntries_ (one more at the end)
    std::vector<int> moverEntries_;     // indices into movers_, cell after cell
    std::vector<int> moverWide_;        // movers offered to every search
    bool moversInCells_ = false;        // else checked one by one
    // One bit per proxy: those a search has taken. Reading the words in order gives the
    // proxies ascending and each once, with no sort.
    std::vector<std::uint64_t> taken_;
    std::size_t proxyCount_ = 0;
    std::vector<int> found_;
};

}  // namespace engine
