#pragma once
// Small helpers the autoplay's halves share: ground-plane distances and who the killer is.
#include <array>

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/level_objects/Door.h"
#include "platform/core/Transform.h"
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

// The open exit nearest to `from` (all its switches pressed); none while every exit is shut.
inline Door* NearestOpenDoor(GameManager& match, engine::Vector3 from) {
    Door* best = nullptr;
    float bestDistance = 0;
    for (Door* door : match.doors()) {
        if (!door || door->propSize > 0) continue;
        const float d = FlatDistance(door->transform().position(), from);
        if (!best || d < bestDistance) {
            best = door;
            bestDistance = d;
        }
    }
    return best;
}

// Calls `visit(button)` once for every switch of every exit's group (doors may share one).
template <class Visit>
void ForEachSwitch(GameManager& match, Visit visit) {
    constexpr std::size_t kMaxGroups = 8;
    std::array<const ButtonGroup*, kMaxGroups> seen{};
    std::size_t seenCount = 0;
    for (Door* door : match.doors()) {
        ButtonGroup* group = door ? door->groups.Get() : nullptr;
        if (!group) continue;
        bool already = false;
        for (std::size_t i = 0; i < seenCount; ++i) already = already || seen[i] == group;
        if (already) continue;
        if (seenCount < kMaxGroups) seen[seenCount++] = group;
        for (ButtonProp* b : group->bounds())
            if (b) visit(*b, *door);
    }
}

}  // namespace autoplay
