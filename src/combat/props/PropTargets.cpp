/*
 * Edits a killer's `targets`, matching survivors by object address, so a handle whose survivor is
 * gone matches nobody.
 */
#include "combat/props/PropTargets.h"

#include <algorithm>

#include "match/characters/HumanBase.h"

namespace PropTargets {

bool Contains(const HumanBase& killer, const HumanBase& survivor) {
    return std::any_of(killer.targets.begin(), killer.targets.end(),
                       [&](const engine::Handle<HumanBase>& h) { return h.Get() == &survivor; });
}

bool InPlay(const HumanBase& survivor) { return !survivor.IsDead && !survivor.IsWin; }

void Add(HumanBase& killer, HumanBase& survivor) {
    if (InPlay(survivor) && !Contains(killer, survivor)) killer.targets.emplace_back(&survivor);
}

void Remove(HumanBase& killer, const HumanBase& survivor) {
    // InPlay is not asked here, so a survivor who has just been caught can still be taken off.
    std::erase_if(killer.targets, [&](const engine::Handle<HumanBase>& h) { return h.Get() == &survivor; });
}

void DropOutOfPlay(HumanBase& killer) {
    // The empty handle is tested first because InPlay needs a live survivor to read.
    std::erase_if(killer.targets, [](const engine::Handle<HumanBase>& h) { return !h.Get() || !InPlay(*h.Get()); });
}

}  // namespace PropTargets
