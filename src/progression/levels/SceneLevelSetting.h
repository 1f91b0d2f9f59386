#pragma once
// SceneLevelSetting: the per-level tuning the killer reveal applies at the start of a match
// and once the killer is known.
//
// Present, simplest form: the level's record comes from its header (the level loader fills
// `Current`); the forced side, and the AI killer's attack and vision, are applied. Per-level
// override tables, the AI models and the AI speeds come with the level progression.
// Header-only so that the match can use it without depending on the progression library.
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/reveal/ZombieShowTimer.h"

// The part of a level's tuning record the match reads.
struct LevelSaveSetting {
    bool palyerIsZombie = false;     // the player must be the killer
    bool palyerIsNotZombie = false;  // an AI must be the killer
    float BaseAttackDistance = 0.7f;   // the AI killer's reach
    float BaseAttackDeltaTime = 1.5f;  // the AI killer's time between attacks, seconds
    float BaseAttackAngle = 30;        // the AI killer's attack half-angle, degrees
    float BaseViewAngle = 60;          // the AI killer's vision cone angle, degrees
    float BaseViewLength = 5;          // the AI killer's outer vision radius
    float BaseMinViewLength = 1;       // the AI killer's inner vision radius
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

    // Once the killer is known: an AI killer's attack values, and the cone's size (the
    // record's for an AI killer, the player's own when the player is the killer).
    static void ApplyGameSetting() {
        if (!engine::World::HasCurrent()) return;
        engine::World& world = engine::World::Current();
        GameManager* match = world.FindObjectOfType<GameManager>();
        if (!match) return;
        HumanBase* killer = ZombieShowTimer::ZombiePlayer;
        for (HumanBase* h : match->humanBases) {
            if (!h || h->IsMe()) continue;
            if (h == killer) {
                h->p_Para.BaseAttackAngle = Current.BaseAttackAngle;
                h->p_Para.BaseAttackDeltaTime = Current.BaseAttackDeltaTime;
                h->p_Para.BaseAttackDistance = Current.BaseAttackDistance;
            }
            h->ApplyParameter();
        }
        ZombieShowTimer* reveal = world.FindObjectOfType<ZombieShowTimer>();
        if (!reveal || !killer) return;
        if (!killer->IsMe()) {
            reveal->SetFieldOfViewData(Current.BaseViewLength, Current.BaseMinViewLength, Current.BaseViewAngle);
        } else {
            const Player_Parameter& own = killer->p_Para;
            reveal->SetFieldOfViewData(own.BaseMaxViewRadius, own.BaseMinViewRadius, own.BaseViewAngle);
        }
    }
};
