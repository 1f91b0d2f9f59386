#pragma once
// LevelMapSettings: the first object of every level scene made from a level map. It carries
// what the map's header says about the match (the forced side and the tuning record's
// values), hands them to the level set-up when it wakes (before the killer reveal applies
// them) and builds the level's walkable surface before the first frame. (The match controller
// opens the doorways on it once it has lowered the doors.)
//
// The walkable surface is built from the scene's colliders by layer ("Ground" floors, "Wall"
// obstacles, "Window" obstacles with their jump links, NavDoor doorways closed); building
// needs the world's NavigationSystem, and without one the level plays without a surface.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "progression/levels/SceneLevelSetting.h"

class LevelMapSettings : public engine::Component {
public:
    // The surface's clearance from walls. Small, so that the player's 0.4-unit look-ahead
    // for windows reaches a window from where the surface ends (one 0.2-unit cell).
    static constexpr float kSurfaceAgentRadius = 0.2f;

    // ---- editor values (from the map's header) ----
    std::string levelName;
    bool palyerIsZombie = false;
    bool palyerIsNotZombie = false;
    std::vector<int> aI_Datas{0, 0, 0, 0};
    int ZombieIndex = -1;
    float BaseAttackDistance = 0.7f;
    float BaseAttackDeltaTime = 1.5f;
    float BaseAttackAngle = 30;
    float BaseViewAngle = 60;
    float BaseViewLength = 5;
    float BaseMinViewLength = 1;

    // The tuning record of this level, as the level set-up reads it.
    LevelSaveSetting Record() const;
    // Builds the walkable surface now; false (and logged) when it cannot.
    bool BuildWalkableSurface();
    bool surfaceBuilt() const { return surfaceBuilt_; }
    // Why it was not built ("" until a build failed).
    const std::string& surfaceError() const { return surfaceError_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool surfaceBuilt_ = false;
    std::string surfaceError_;
};

// Registers LevelMapSettings for data files.
void RegisterLevelComponents();
