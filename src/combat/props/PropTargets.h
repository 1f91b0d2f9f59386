#pragma once
// A killer's list of survivors it goes for (its `targets`), as the props change it: the radar
// and a trap add to it, the cloak and a released trap take off. Only survivors still in play
// are added: a caught or escaped one on the list would keep an AI killer chasing nobody.
class HumanBase;

namespace PropTargets {
bool Contains(const HumanBase& killer, const HumanBase& survivor);
// Neither caught nor escaped.
bool InPlay(const HumanBase& survivor);
// Adds `survivor` unless it is there already or out of play.
void Add(HumanBase& killer, HumanBase& survivor);
void Remove(HumanBase& killer, const HumanBase& survivor);
// Takes every caught or escaped survivor (and every destroyed one) off the list.
void DropOutOfPlay(HumanBase& killer);
}  // namespace PropTargets
