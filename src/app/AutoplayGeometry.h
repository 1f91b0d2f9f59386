#pragma once
// Small helpers the autoplay's halves share: ground-plane distances and who the killer is.
#include "match/characters/HumanBase.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/math/Vector3.h"

namespace autoplay {

inline engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

inline float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return Flat(a - b).Magnitude(); }

// The killer, when it is revealed and is not the player itself.
inline HumanBase* TheKiller(const HumanBase& player) {
    if (!ZombieShowTimer::HasZombie) return nullptr;
    HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    return killer == &player || !killer || !killer->IsZombie() ? nullptr : killer;
}

}  // namespace autoplay
