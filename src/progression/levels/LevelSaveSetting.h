#pragma once
// One level's tuning record: who is the killer, the AI characters' models, and the AI
// killer's attack and vision. Level design data (the designer's tuning file, or a map header).
#include <vector>

#include "platform/data/FieldReaders.h"

struct LevelSaveSetting {
    bool palyerIsZombie = false;     // the player is made the killer
    bool palyerIsNotZombie = false;  // an AI character is made the killer
    // Model index of each AI character in turn (the first non-player character first);
    // -1 = a random model.
    std::vector<int> aI_Datas{0, 0, 0, 0};
    int ZombieIndex = -1;              // the AI killer's model once revealed; -1 = random
    float BaseAttackDistance = 0.7f;   // the AI killer's reach
    float BaseAttackDeltaTime = 1.5f;  // the AI killer's time between attacks, seconds
    float BaseAttackAngle = 30;        // the AI killer's attack angle, degrees
    float BaseViewAngle = 60;          // the AI killer's vision cone angle, degrees
    float BaseViewLength = 5;          // the AI killer's outer vision radius
    float BaseMinViewLength = 1;       // the AI killer's inner vision radius

    bool operator==(const LevelSaveSetting&) const = default;
};

// Reads a record from data; members left out keep the defaults above, unknown ones fail.
bool ReadField(const engine::DataValue& v, LevelSaveSetting& out, engine::LoadContext& ctx);
