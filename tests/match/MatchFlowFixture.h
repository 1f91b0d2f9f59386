#pragma once
// A small match built in code for the match-flow tests: characters (bare HumanBase for the
// AI, PlayerControl for the player), an optional reveal component, the match controller,
// and the physics world so trigger volumes work. Every static the match keeps is reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/panels/PanelStack.h"
#include "foundation/panels/ResultFlags.h"
#include "foundation/settings/DebugSettings.h"
#include "foundation/settings/GameSetting.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/input/InputManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/PreferenceStore.h"
#include "progression/levels/SceneLevelSetting.h"

class MatchFlowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    MatchFlowTest() { ResetMatchStatics(); }
    ~MatchFlowTest() override {
        EventCenter::Clear();
        PlayerControl::Instance = nullptr;
    }

    static void ResetMatchStatics() {
        EventCenter::Clear();
        PanelStack::SetPanelStack(nullptr);
        PanelStack::Recording().Clear();
        engine::SetPreferenceStore(nullptr);
        GameSetting::Reset();
        GameManager::Speed = 1;
        GameManager::isWin = false;
        GameManager::isDead = false;
        ResultFlags::KillerKill = false;
        DebugSettings::View = false;
        DebugSettings::_Blood = true;
        ZombieShowTimer::ZombiePlayer = nullptr;
        ZombieShowTimer::HasZombie = false;
        SceneLevelSetting::Current = {};
        PlayerControl::Instance = nullptr;
        InputManager::OpenTouch = true;
    }

    // A character with a trigger-capable body tagged "Player".
    template <class T = HumanBase>
    T* AddCharacter(const std::string& name, engine::Vector3 at = {}) {
        engine::GameObject* g = world.CreateObject(name);
        g->tag = "Player";
        g->transform().SetPosition(at);
        g->SetActive(false);
        auto* body = g->AddComponent<engine::CapsuleCollider>();
        body->radius = 0.3f;
        body->height = 1.6f;
        body->center = {0, 0.8f, 0};
        T* h = g->AddComponent<T>();
        g->SetActive(true);
        return h;
    }
    HumanBase* AddAI(const std::string& name, engine::Vector3 at = {}) { return AddCharacter<HumanBase>(name, at); }
    PlayerControl* AddPlayer(engine::Vector3 at = {}) { return AddCharacter<PlayerControl>("Player", at); }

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

    void Run(float seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    // The first tap: the tap-to-play screen unfreezes the match and pops itself.
    void Tap() {
        match->GameContinue();
        PanelStack::Get().PopPanel();
    }

    static bool Pushed(const char* panel) { return PanelStack::Recording().WasPushed(panel); }
    int Events(MatchEventKind kind) const { return match->timeline()->Count(kind); }

    engine::World world{7};
    engine::PhysicsWorld physics{world};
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
