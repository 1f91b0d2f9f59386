/*
 * Finds the proxies that may touch a box, using a uniform grid over x and z; height is ignored, so
 * results are candidates for an exact test. Rebuild sizes the grid and files each proxy under the
 * cells it covers, or in a list offered to every search when it covers too many. Between rebuilds,
 * Moved marks a proxy so that its old cell entries are skipped, and Refit must then run before
 * Search, which reads the movers' new ranges. Proxies are known by their index in the span, so
 * their order must stay the same from one Rebuild to the next.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/physics/ColliderProxy.h"

namespace engine {
namespace {

constexpr float kInfinityF = std::numeric_limits<float>::infinity();
constexpr float kMinCellSize = 2.0f;
constexpr int kMaxCellsPerSide = 64;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Values outside the grid land in the edge cells. With origin 0, cell size 2 and 10 cells, 5 gives
// cell 2, -3 gives 0 and 100 gives 9. Larger values never get a smaller cell, so boxes that
// overlap share a cell even beyond the grid.
int BroadPhase::CellOf(float value, float origin, int count) const {
    const float t = (value - origin) * inverseCell_;
    if (!(t >= 0)) return 0;  // below the grid, or not a number
    // Both limits are tested before the cast, since converting a float that int cannot hold is
    // undefined.
    if (t >= static_cast<float>(count)) return count - 1;
    return static_cast<int>(t);
}

// Both ends are inclusive, so even a box of no size covers one cell.
BroadPhase::CellRange BroadPhase::RangeOf(Vector3 lo, Vector3 hi) const {
    return {CellOf(lo.x, originX_, columns_), CellOf(lo.z, originZ_, rows_), CellOf(hi.x, originX_, columns_),
            CellOf(hi.z, originZ_, rows_)};
}

BroadPhase::CellRange BroadPhase::CellsOf(const ColliderProxy& p, bool& wide) const {
    const CellRange r = RangeOf(p.boundsMin, p.boundsMax);
    // A box over many cells would cost more to file than to offer to every search. Bounds that are
    // not finite have no usable cells.
    wide = !Finite(p.boundsMin) || !Finite(p.boundsMax) || (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > wideAbove_;
    // The filling loops in Rebuild and Refit run over the range without testing `wide`, so they
    // rely on a default CellRange covering no cells.
    return wide ? CellRange{} : r;
}

void BroadPhase::Rebuild(std::span<const ColliderProxy> proxies) {
    const std::size_t n = proxies.size();
    ranges_.resize(n);
    proxyCount_ = n;
    // One bit per proxy, rounded up to whole words: 65 proxies need 2. Search relies on finding
    // the bits clear.
    taken_.assign((n + 63) / 64, 0);
    place_.assign(n, Place::Cell);
    wide_.clear();
    // A search finds each proxy at most once, so found_ does not have to grow during play.
    found_.reserve(n);
    movers_.clear();
    moverWide_.clear();
    moversInCells_ = false;
    // Every proxy may move before the next rebuild: the movers' lists never grow in between.
    movers_.reserve(n);
    moverRanges_.reserve(n);
    moverWide_.reserve(n);

    // The limits start inverted and stay so when no proxy has finite bounds, or when there are
    // none at all.
    float minX = kInfinityF, minZ = kInfinityF, maxX = -kInfinityF, maxZ = -kInfinityF;
    for (const ColliderProxy& p : proxies) {
        if (!Finite(p.boundsMin) || !Finite(p.boundsMax)) continue;
        minX = std::min(minX, p.boundsMin.x);
        minZ = std::min(minZ, p.boundsMin.z);
        maxX = std::max(maxX, p.boundsMax.x);
        maxZ = std::max(maxZ, p.boundsMax.z);
    }
    if (minX > maxX) {  // nothing with a place: everyone is offered to every search
        columns_ = rows_ = 0;
        for (std::size_t i = 0; i < n; ++i) wide_.push_back(static_cast<int>(i));
        place_.assign(n, Place::Wide);
        cellStart_.assign(1, 0);
        entries_.clear();
        return;
    }
    // An extent of 100 by 40 gives max(2, 100 / 64) = 2, hence 51 columns and 21 rows. At 640 the
    // cell is 10 and the + 1 would make 65 columns, so the count is cut to 64 and CellOf puts the
    // far edge in the last one.
    const float cell = std::max(kMinCellSize, std::max(maxX - minX, maxZ - minZ) / kMaxCellsPerSide);
    inverseCell_ = 1.0f / cell;
    originX_ = minX;
    originZ_ = minZ;
    columns_ = std::min(kMaxCellsPerSide, static_cast<int>((maxX - minX) * inverseCell_) + 1);
    rows_ = std::min(kMaxCellsPerSide, static_cast<int>((maxZ - minZ) * inverseCell_) + 1);
    const int cells = columns_ * rows_;
    // For 51 by 21 = 1071 cells, a proxy is wide above 267. The floor of 4 keeps small grids from
    // calling ordinary proxies wide.
    wideAbove_ = std::max(4, cells / 4);

    // Count, then place: the entries of a cell come out in ascending proxy order.
    cellStart_.assign(static_cast<std::size_t>(cells) + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        bool wide = false;
        const CellRange r = ranges_[i] = CellsOf(proxies[i], wide);
        if (wide) {
            wide_.push_back(static_cast<int>(i));
            place_[i] = Place::Wide;
            continue;
        }
        // Counts go one slot up, so that the running sum below turns them into starts: counts 2,
        // 0, 3 are held as 0, 2, 0, 3 and become 0, 2, 2, 5. Cell c then owns the entries from
        // cellStart_[c] up to, not including, cellStart_[c + 1].
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) ++cellStart_[static_cast<std::size_t>(z * columns_ + x) + 1];
    }
    for (int c = 0; c < cells; ++c) cellStart_[static_cast<std::size_t>(c) + 1] += cellStart_[static_cast<std::size_t>(c)];
    entries_.resize(static_cast<std::size_t>(cellStart_.back()));
    // The next free slot of each cell; a copy, because filling advances it while Search needs the
    // starts intact.
    cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const CellRange& r = ranges_[i];
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                entries_[static_cast<std::size_t>(cellFill_[static_cast<std::size_t>(z * columns_ + x)]++)] =
                    static_cast<int>(i);
    }
}

void BroadPhase::Moved(int index) {
    const auto i = static_cast<std::size_t>(index);
    // A proxy already marked returns here too, so movers_ has no duplicates and stays within its
    // reserved size. A negative index becomes a huge unsigned one and fails the size test.
    if (i >= place_.size() || place_[i] != Place::Cell) return;  // wide ones are offered anyway
    place_[i] = Place::Mover;
    movers_.push_back(index);
}

// Places the movers by their present bounds in the grid of the last Rebuild; those that have left
// it are clamped to its edge cells.
void BroadPhase::Refit(std::span<const ColliderProxy> proxies) {
    moverWide_.clear();
    moverRanges_.resize(movers_.size());
    for (std::size_t k = 0; k < movers_.size(); ++k) {
        bool wide = false;
        moverRanges_[k] = CellsOf(proxies[static_cast<std::size_t>(movers_[k])], wide);
        if (wide) moverWide_.push_back(movers_[k]);
    }
    // A few movers are cheaper to compare one by one in Search; above the limit they get cell
    // lists of their own, built by counting and placing as in Rebuild.
    moversInCells_ = movers_.size() > kMoversCheckedInTurn;
    if (!moversInCells_) return;
    const auto cells = static_cast<std::size_t>(columns_ * rows_);
    moverStart_.assign(cells + 1, 0);
    for (const CellRange& r : moverRanges_)
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) ++moverStart_[static_cast<std::size_t>(z * columns_ + x) + 1];
    for (std::size_t c = 0; c < cells; ++c) moverStart_[c + 1] += moverStart_[c];
    moverEntries_.resize(static_cast<std::size_t>(moverStart_.back()));
    cellFill_.assign(moverStart_.begin(), moverStart_.end() - 1);
    for (std::size_t k = 0; k < movers_.size(); ++k) {
        const CellRange& r = moverRanges_[k];
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                moverEntries_[static_cast<std::size_t>(cellFill_[static_cast<std::size_t>(z * columns_ + x)]++)] =
                    movers_[k];
    }
}

// The result views found_, so the next Search or Rebuild overwrites it.
std::span<const int> BroadPhase::Search(Vector3 lo, Vector3 hi) {
    found_.clear();
    if (!(lo.x <= hi.x) || !(lo.z <= hi.z)) {
        // A box that is not a number (or inside out) rules nothing out, as the exact tests
        // would see it: every proxy is offered.
        for (std::size_t i = 0; i < proxyCount_; ++i) found_.push_back(static_cast<int>(i));
        return found_;
    }
    auto take = [this](int index) {
        const auto i = static_cast<std::size_t>(index);
        // A proxy filed under several cells sets the same bit again, which removes duplicates.
        // Index 70 is bit 6 of word 1.
        taken_[i >> 6] |= std::uint64_t{1} << (i & 63);
    };
    if (columns_ > 0) {
        const CellRange r = RangeOf(lo, hi);
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                const auto cell = static_cast<std::size_t>(z * columns_ + x);
                for (int e = cellStart_[cell]; e < cellStart_[cell + 1]; ++e) {
                    const int index = entries_[static_cast<std::size_t>(e)];
                    // A mover's entries here date from the last Rebuild and may be in the wrong
                    // cells; it is taken through its refitted range instead.
                    if (place_[static_cast<std::size_t>(index)] == Place::Cell) take(index);
                }
                if (!moversInCells_) continue;
                for (int e = moverStart_[cell]; e < moverStart_[cell + 1]; ++e) take(moverEntries_[static_cast<std::size_t>(e)]);
            }
        }
        if (!moversInCells_)
            for (std::size_t k = 0; k < movers_.size(); ++k)
                if (Meet(moverRanges_[k], r)) take(movers_[k]);
    }
    for (int index : wide_) take(index);
    for (int index : moverWide_) take(index);
    for (std::size_t w = 0; w < taken_.size(); ++w) {
        // bits & (bits - 1) drops the lowest set bit, so indices come out in ascending order: word
        // 1 holding binary 101 gives 64, then 66.
        for (std::uint64_t bits = taken_[w]; bits != 0; bits &= bits - 1)
            found_.push_back(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        // Leaves the word clear for the next search.
        taken_[w] = 0;
    }
    return found_;
}

}  // namespace engine
