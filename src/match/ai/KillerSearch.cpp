#include "match/ai/KillerSearch.h"

#include <array>

#include "match/ai/AIControl.h"
#include "match/controller/GameManager.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {

// Enough for every switch, door and fallen survivor of a level; more are not considered.
constexpr std::size_t kMaxPlaces = 24;

struct Candidate {
    engine::Vector3 at;
    KillerSearch::Place kind;
};

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return engine::Vector3{d.x, 0, d.z}.Magnitude();
}

}  // namespace

const char* KillerSearch::PlaceName(Place place) {
    switch (place) {
        case Place::Switch: return "a switch";
        case Place::Exit: return "the exit";
        case Place::Fallen: return "a fallen survivor";
        case Place::None: break;
    }
    return "nowhere";
}

KillerSearch::Place KillerSearch::Next(AIControl& killer, GameManager& match, engine::Vector3& out) {
    std::array<Candidate, kMaxPlaces> places;
    std::size_t count = 0;
    const engine::Vector3 at = killer.Position();
    const auto add = [&](engine::Vector3 p, Place kind) {
        if (count < places.size() && FlatDistance(p, at) >= kReachedDistance) places[count++] = {p, kind};
    };
    // Every exit: the ground inside it once it is open, else its switches still up (an exit
    // that shares its group with another lists them again: a busier place, searched more).
    for (Door* door : match.doors()) {
        if (!door) continue;
        if (door->propSize <= 0) {
            if (match.upDoor()) add(door->transform().position() - door->dirdir.Normalized() * kInsideDoor, Place::Exit);
        } else if (ButtonGroup* group = door->groups.Get()) {
            for (ButtonProp* b : group->bounds())
                if (b && !b->isTouch()) add(b->transform().position(), Place::Switch);
        }
    }
    for (HumanBase* h : match.humanBases)
        if (h && h != &killer && h->IsDead && h->IsHuman()) add(h->Position(), Place::Fallen);
    if (count == 0) return Place::None;
    // Another place than the last one, when there is another.
    std::size_t pick = static_cast<std::size_t>(killer.world().random().Range(0, static_cast<int>(count)));
    if (count > 1 && hasLast_ && FlatDistance(places[pick].at, last_) < kReachedDistance) pick = (pick + 1) % count;
    out = places[pick].at;
    last_ = out;
    hasLast_ = true;
    return places[pick].kind;
}
