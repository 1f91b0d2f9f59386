#pragma once
// A killer's list of survivors it goes for (its `targets`), as the props change it: the radar
// and a trap add to it, the cloak and a released trap take off.
class HumanBase;

namespace PropTargets {
bool Contains(const HumanBase& killer, const HumanBase& survivor);
// Adds `survivor` unless it is there already.
void Add(HumanBase& killer, HumanBase& survivor);
void Remove(HumanBase& killer, const HumanBase& survivor);
}  // namespace PropTargets
