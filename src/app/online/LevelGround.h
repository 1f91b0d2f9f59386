#pragma once
// The walkable ground of a loaded level, for a client's prediction of its own character: a
// step into a wall ends at the nearest walkable point, as the host's crowd slides along it.
#include "app/online/OwnPrediction.h"

class GameManager;
namespace engine {
class NavigationSystem;
}

namespace online {

class LevelGround final : public WalkableGround {
public:
    // `navigation` (the level's; may be null: then nothing stops a step) must outlive this.
    explicit LevelGround(engine::NavigationSystem* navigation = nullptr) : navigation_(navigation) {}
    void SetNavigation(engine::NavigationSystem* navigation) { navigation_ = navigation; }

    engine::Vector3 Nearest(engine::Vector3 point) const override;
    // The host's doors open for the whole level at once; so do these.
    void OpenDoors();
    // How fast the level's characters of that side speed up (a default without a match).
    static float Acceleration(const GameManager* match, bool killer);

private:
    static constexpr float kReach = 1.0f;  // far beyond a step's walk into a wall
    static constexpr float kDefaultAcceleration = 20;
    engine::NavigationSystem* navigation_;
};

}  // namespace online
