#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/physics/ColliderProxy.h"

namespace engine {
namespace {

TriggerTracker::Pair MakePair(const ColliderProxy& a, const ColliderProxy& b) {
    const ColliderProxy& early = a.serial < b.serial ? a : b;
    const ColliderProxy& late = a.serial < b.serial ? b : a;
    return {(static_cast<std::uint64_t>(early.serial) << 32) | late.serial, early.collider, late.collider};
}

}  // namespace

TriggerTracker::TriggerTracker() {
    previous_.reserve(256);
    current_.reserve(256);
    entered_.reserve(64);
}

// Every trigger against every other collider: T × N bounds tests, cheap for the few dozen
// colliders of a level. A pair of triggers is counted once.
void TriggerTracker::Update(const std::vector<ColliderProxy>& proxies) {
    current_.clear();
    const std::size_t n = proxies.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ColliderProxy& trigger = proxies[i];
        if (!trigger.collider->isTrigger) continue;
        const GameObject* owner = &trigger.collider->gameObject();
        for (std::size_t j = 0; j < n; ++j) {
            const ColliderProxy& other = proxies[j];
            if (j == i || (other.collider->isTrigger && j < i)) continue;
            if (&other.collider->gameObject() == owner) continue;
            if (!BoundsOverlap(trigger, other) || !ShapesTouch(trigger, other)) continue;
            current_.push_back(MakePair(trigger, other));
        }
    }
    std::sort(current_.begin(), current_.end());
    entered_.clear();
    std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(entered_));
    std::swap(previous_, current_);
}

void TriggerTracker::Forget(const Collider* collider) {
    std::erase_if(previous_, [collider](const Pair& p) { return p.first == collider || p.second == collider; });
}

}  // namespace engine
