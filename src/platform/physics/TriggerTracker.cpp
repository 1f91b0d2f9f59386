#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/ColliderProxy.h"

namespace engine {
namespace {

TriggerTracker::Pair MakePair(const ColliderProxy& a, const ColliderProxy& b) {
    const ColliderProxy& early = a.serial < b.serial ? a : b;
    const ColliderProxy& late = a.serial < b.serial ? b : a;
    // The key does not depend on argument order or array position, so a lasting contact keeps its
    // key between steps. Serials 7 and 3 give 3 in the high half and 7 in the low.
    return {(static_cast<std::uint64_t>(early.serial) << 32) | late.serial, early.collider, late.collider};
}

}  // namespace

TriggerTracker::TriggerTracker() {
    previous_.reserve(256);
    current_.reserve(256);
    entered_.reserve(64);
}

// Every trigger against the colliders the grid puts near it (or against all of them): a
// bounds test each, from the proxies alone, which rules out nearly every one; the rest where
// the bounds meet. A pair of triggers is counted once.
void TriggerTracker::Update(const std::vector<ColliderProxy>& proxies, BroadPhase* grid) {
    current_.clear();
    const std::size_t n = proxies.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ColliderProxy& trigger = proxies[i];
        if (!trigger.collider->isTrigger) continue;
        if (grid) {
            for (const int near : grid->Search(trigger.boundsMin, trigger.boundsMax)) {
                const auto j = static_cast<std::size_t>(near);
                if (j != i && BoundsOverlap(trigger, proxies[j])) TestContact(proxies, i, j);
            }
        } else {
            for (std::size_t j = 0; j < n; ++j)
                if (j != i && BoundsOverlap(trigger, proxies[j])) TestContact(proxies, i, j);
        }
    }
    std::sort(current_.begin(), current_.end());
    entered_.clear();
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered_));
    std::swap(previous_, current_);
}

void TriggerTracker::TestContact(const std::vector<ColliderProxy>& proxies, std::size_t i, std::size_t j) {
    const ColliderProxy& trigger = proxies[i];
    const ColliderProxy& other = proxies[j];
    if (other.collider->isTrigger && j < i) return;
    if (&other.collider->gameObject() == &trigger.collider->gameObject()) return;
    if (!ShapesTouch(trigger, other)) return;
    current_.push_back(MakePair(trigger, other));
}

void TriggerTracker::Forget(const Collider* collider) {
    // Erasing keeps the remaining pairs in order, which the next set_difference relies on.
    std::erase_if(previous_, [collider](const Pair& p) { return p.first == collider || p.second == collider; });
}

}  // namespace engine
