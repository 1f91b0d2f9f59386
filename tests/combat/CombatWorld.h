#pragma once
// A floor with physics and navigation for the vision and attack tests, characters built the
// way the level scenes build them (a capsule tagged "Player", a NavAgent, an AnimControl, a
// ModelsGroup and the controller), walls on the layer "Wall", and probes that count what the
// killer's cone tells them. Every static the match keeps is reset around a test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/audio/AudioManager.h"
#include "combat/judges/AttackJudges.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/DebugSettings.h"
#include "match/attributes/AnimControl.h"
#include "match/attributes/IHideable.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/input/InputManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/PreferenceStore.h"
#include "progression/models/ModelsGroup.h"

// Stands in for a character's AnimControl where only the cone's calls matter.
class ProbeHideable : public engine::Component, public IHideable {
public:
    int entered = 0;
    int left = 0;
    void OnFOVEnter() override { ++entered; }
    void OnFOVLeave() override { ++left; }
    int calls() const { return entered + left; }
    void Reset() { entered = left = 0; }
};

class CombatWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    CombatWorld() {
        ResetStatics();
        engine::NavBuildInput floor;
        floor.floors.push_back({{0, -0.5f, 0}, {15, 0.5f, 15}, {}});
        navigation.BuildSurface(floor);
        engine::GameObject* ground = world.CreateObject("Ground");
        ground->layer = engine::LayerFromName("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {30, 1, 30};
    }
    ~CombatWorld() override { ResetStatics(); }

    static void ResetStatics() {
        EventCenter::Clear();
        engine::Input::Reset();
        engine::Input::BeginFrame();
        engine::SetPreferenceStore(nullptr);
        GameManager::Speed = 1;
        GameManager::isWin = false;
        GameManager::isDead = false;
        DebugSettings::View = false;
        DebugSettings::IsClearBG = false;
        ZombieShowTimer::ZombiePlayer = nullptr;
        ZombieShowTimer::HasZombie = false;
        PlayerControl::Instance = nullptr;
        InputManager::OpenTouch = true;
        HumanBase::attackJudgeFactory = &MakeAttackJudge;
    }

    // A full character; its model (and with it its attack judge) is built at the next Step.
    template <class T = HumanBase>
    T* AddCharacter(const std::string& name, engine::Vector3 at = {}, engine::Vector3 facing = {0, 0, 1}) {
        engine::GameObject* g = world.CreateObject(name);
        g->tag = "Player";
        g->transform().SetPosition(at);
        g->transform().SetRotation(engine::Quaternion::LookRotation(facing));
        g->SetActive(false);
        AddBody(*g);
        g->AddComponent<engine::NavAgent>()->radius = 0.3f;  // as wide as the body
        g->AddComponent<AnimControl>();
        g->AddComponent<ModelsGroup>();
        T* h = g->AddComponent<T>();
        g->SetActive(true);
        return h;
    }

    // A bare body the cone can see: a capsule tagged "Player", a probe, optionally a controller.
    template <class T = HumanBase>
    ProbeHideable* AddProbe(const std::string& name, engine::Vector3 at, T** controller = nullptr) {
        engine::GameObject* g = world.CreateObject(name);
        g->tag = "Player";
        g->transform().SetPosition(at);
        g->SetActive(false);
        AddBody(*g);
        auto* probe = g->AddComponent<ProbeHideable>();
        T* h = g->AddComponent<T>();
        if (controller) *controller = h;
        g->SetActive(true);
        return probe;
    }

    // A wall on the layer "Wall"; `tag` "Wall" marks one the drawn cone passes over.
    engine::GameObject* AddWall(engine::Vector3 center, engine::Vector3 size, const char* tag = "Untagged") {
        engine::GameObject* g = world.CreateObject("Wall");
        g->layer = engine::LayerFromName("Wall");
        g->tag = tag;
        g->transform().SetPosition(center);
        g->AddComponent<engine::BoxCollider>()->size = size;
        physics.SyncTransforms();
        return g;
    }

    // The match controller, past its first frame (which freezes the match) and running.
    GameManager* AddGameManager() {
        GameManager* gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
        Step();
        GameManager::Speed = 1;
        InputManager::OpenTouch = true;
        return gm;
    }

    static void Reveal(HumanBase* killer) {
        ZombieShowTimer::ZombiePlayer = killer;
        ZombieShowTimer::HasZombie = true;
        killer->playerType = PlayerType::Zombie;
    }

    static void Face(HumanBase* h, engine::Vector3 dir) {
        h->transform().SetRotation(engine::Quaternion::LookRotation(dir));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            engine::Input::BeginFrame();
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    engine::World world{11};
    engine::PhysicsWorld physics{world};
    engine::NavigationSystem navigation{world};

private:
    static void AddBody(engine::GameObject& g) {
        auto* body = g.AddComponent<engine::CapsuleCollider>();
        body->radius = 0.3f;
        body->height = 1.6f;
        body->center = {0, 0.8f, 0};
    }
};
