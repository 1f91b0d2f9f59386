/*
 * Answers a client's prediction from the level's navigation surface and characters, with a
 * fallback wherever the level has nothing to offer.
 */
#include "app/online/LevelGround.h"

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"

namespace online {

engine::Vector3 LevelGround::Nearest(engine::Vector3 point) const {
    const engine::NavSurface* surface = navigation_ ? navigation_->surface() : nullptr;
    engine::NavHit hit;
    // Height is dropped on both sides of the query. Without a surface, or with no walkable point
    // within kReach, the point comes back unchanged and the step is not stopped.
    if (!surface || !surface->SamplePosition({point.x, 0, point.z}, hit, kReach)) return point;
    return {hit.position.x, 0, hit.position.z};
}

void LevelGround::OpenDoors() {
    if (navigation_) navigation_->OpenAllDoors();
}

float LevelGround::Acceleration(const GameManager* match, bool killer) {
    // The first character of that side that has an agent speaks for the whole side.
    if (match)
        for (const HumanBase* h : match->humanBases)
            if (h->agent && h->IsZombie() == killer) return h->agent->acceleration;
    return kDefaultAcceleration;
}

}  // namespace online
