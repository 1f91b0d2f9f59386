#pragma once
// SceneLevelSetting: the per-level tuning the killer reveal applies at the start of a match
// and once the killer is known.
//
// Present, simplest form: only the level's forced side (from the level header) is applied;
// the AI models, speeds and the AI killer's attack and vision come with the level tuning.
// Header-only so that the match can use it before the progression library exists.
#include "match/reveal/ZombieShowTimer.h"

// The part of a level's tuning record the match reads.
struct LevelSaveSetting {
    bool palyerIsZombie = false;     // the player must be the killer
    bool palyerIsNotZombie = false;  // an AI must be the killer
};

class SceneLevelSetting {
public:
    SceneLevelSetting() = delete;

    // The record of the level being played; the level loader fills it from the header.
    static inline LevelSaveSetting Current{};

    // At the start of a match: the forced side.
    static void ApplyBeginSetting() {
        if (!engine::World::HasCurrent()) return;
        ZombieShowTimer* reveal = engine::World::Current().FindObjectOfType<ZombieShowTimer>();
        if (!reveal) return;
        reveal->SetZombieIsPlayer = Current.palyerIsZombie;
        reveal->SetZombieIsNotPlayer = Current.palyerIsNotZombie;
    }
    // Once the killer is known: nothing yet in this form.
    static void ApplyGameSetting() {}
};
