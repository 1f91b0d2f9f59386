#pragma once
// A small match built in code for the match-flow tests: characters (bare HumanBase for the
// AI, PlayerControl for the player) on no walkable surface, an optional reveal component, the
// match controller, doorways, and the physics world so trigger volumes work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/GameEvents.h"
#include "match/controller/MatchTimeline.h"
#include "platform/core/Transform.h"
#include "support/MatchTestWorld.h"

class MatchFlowTest : public MatchTestWorld {
protected:
    MatchFlowTest() : MatchTestWorld(7, nullptr) {}

    // The reveal component; `hasKiller` false makes a level without a killer.
    ZombieShowTimer* AddReveal(bool hasKiller, float showTime = 3.0f) {
        engine::GameObject* g = world.CreateObject("ZombieShowTimer");
        g->SetActive(false);
        ZombieShowTimer* z = g->AddComponent<ZombieShowTimer>();
        z->IsNotZomble = !hasKiller;
        z->ShowTime = showTime;
        g->SetActive(true);
        return z;
    }

    // Made after the characters and the reveal, as in a level scene.
    GameManager* AddController() {
        engine::GameObject* g = world.CreateObject("GameManager");
        match = g->AddComponent<GameManager>();
        return match;
    }

    // The controller, its set-up frames and the first tap: the match is running.
    void StartMatch() {
        AddController();
        Run(0.1f);
        Tap();
    }

    // A door opened by `switches` whose trigger volume, 2 on a side, stands on the floor at `at`.
    Door* AddDoorOnFloor(engine::Vector3 at, ButtonGroup* switches) {
        return MatchTestWorld::AddDoorway(at, switches, {2, 2, 2}, {0, 1, 0});
    }

    void Run(float seconds) { StepSeconds(seconds); }

    // The first tap: the tap-to-play screen unfreezes the match and pops itself.
    void Tap() {
        match->GameContinue();
        PanelStack::Get().PopPanel();
    }

    static bool Pushed(const char* panel) { return PanelStack::Recording().WasPushed(panel); }
    int Events(MatchEventKind kind) const { return match->timeline()->Count(kind); }

    GameManager* match = nullptr;
};

// Counts one event's broadcasts while alive.
struct AddMoneyCounter {
    static inline std::vector<int> amounts;
    static void Heard(int amount) { amounts.push_back(amount); }
    AddMoneyCounter() {
        amounts.clear();
        EventCenter::AddListener(GameEvents::AddMoney, &AddMoneyCounter::Heard);
    }
    ~AddMoneyCounter() { EventCenter::RemoveListener(GameEvents::AddMoney, &AddMoneyCounter::Heard); }
    int Total() const {
        int t = 0;
        for (int a : amounts) t += a;
        return t;
    }
};
