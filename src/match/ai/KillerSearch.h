#pragma once
// Where an AI killer with nobody in sight looks: the places survivors must go. For each exit,
// its switches still up, or, once it is open, the ground just inside it; at any time, a
// fallen survivor (its team mates come to rescue it). It never
// picks the place it stands at, and prefers a place other than its last one, so it sweeps the
// map rather than waiting at one spot.
#include "platform/math/Vector3.h"

class AIControl;
class GameManager;

class KillerSearch {
public:
    // A place closer than this counts as where the killer already is.
    static constexpr float kReachedDistance = 2.0f;
    // How far inside a door the killer waits for survivors on their way out.
    static constexpr float kInsideDoor = 1.5f;

    // Kinds of place, as the timeline names them.
    enum class Place { None, Switch, Exit, Fallen };
    static const char* PlaceName(Place place);

    // Picks the next place to search; None when there is nowhere to go (then wander).
    Place Next(AIControl& killer, GameManager& match, engine::Vector3& out);

private:
    engine::Vector3 last_;
    bool hasLast_ = false;
};
