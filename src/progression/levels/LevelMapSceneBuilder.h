#pragma once
// Turns a level definition into its scene file (engine JSON): the level's settings, light,
// camera rig, killer reveal with its vision cone, floor ("Ground"), walls ("Wall"), windows
// ("Window", each with a jump link), the characters, switch groups, doors (closed doorways
// on the walkable surface until they open), exit signs, coins, random start points,
// characters caught from the start, named points and the scripted pieces, then the match
// controller. Everything is spawned from the templates in assets/Templates/.
//
// Scene order is part of the contract: the level's settings come first (the reveal applies
// them when it wakes), the reveal before the switch groups (they ask whether the level has a
// killer), the player before the AI (the match's character list starts with the player), and
// the match controller last (it collects the characters and doors when it wakes).
#include <string>

#include "platform/math/Vector3.h"
#include "progression/levels/LevelMapDefinition.h"

namespace levelmap {

// Size of the walls and floors, in units.
inline constexpr float kWallHeight = 2.0f;
inline constexpr float kFloorThickness = 0.2f;
// Floor laid outside each door, so that escaped survivors walk out onto something.
inline constexpr int kDoorApronCells = 2;

// The world position of a cell's centre on the floor (y = 0).
engine::Vector3 CellPosition(const LevelMapDefinition& def, LevelCell cell);

}  // namespace levelmap

// The scene file's text.
std::string BuildLevelSceneJson(const LevelMapDefinition& def);
// The scene list: scene 0 is the start-up scene, scene N the level scene of map N.
std::string BuildSceneListJson(int levelCount);
