#pragma once
// A walled-free floor (physics ground on the layer "Ground" and a walkable surface) for the
// AI tests; AI characters built as the level scenes build them; the match controller; a door
// with its switches. Every static the match keeps is reset around a test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/judges/AttackJudges.h"
#include "combat/props/PropsManager.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/DebugSettings.h"
#include "match/ai/AIChase.h"
#include "match/ai/AIControl.h"
#include "match/ai/AIOpen.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/input/InputManager.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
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

class AiWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kStopping = 0.2f;

    AiWorld() {
        ResetStatics();
        engine::NavBuildInput floor;
        floor.floors.push_back({{0, -0.5f, 0}, {15, 0.5f, 15}, {}});
        navigation.BuildSurface(floor);
        engine::GameObject* ground = world.CreateObject("Ground");
        ground->layer = engine::LayerFromName("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {50, 1, 50};
        physics.SyncTransforms();
    }
    ~AiWorld() override { ResetStatics(); }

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

    template <class T = AIControl>
    T* AddCharacter(const std::string& name, engine::Vector3 at = {}, engine::Vector3 facing = {0, 0, 1}) {
        engine::GameObject* g = world.CreateObject(name);
        g->tag = "Player";
        g->transform().SetPosition(at);
        g->transform().SetRotation(engine::Quaternion::LookRotation(facing));
        g->SetActive(false);
        auto* body = g->AddComponent<engine::CapsuleCollider>();
        body->radius = 0.3f;
        body->height = 1.6f;
        body->center = {0, 0.8f, 0};
        g->AddComponent<engine::NavAgent>()->stoppingDistance = kStopping;
        g->AddComponent<AnimControl>();
        g->AddComponent<ModelsGroup>();
        T* h = g->AddComponent<T>();
        g->SetActive(true);
        return h;
    }

    // A door at `at` facing out along `out`, opened by one switch per entry of `switches`.
    Door* AddDoor(engine::Vector3 at, engine::Vector3 out, const std::vector<engine::Vector3>& switches) {
        engine::GameObject* group = world.CreateObject("Buttons");
        group->SetActive(false);
        auto* buttons = group->AddComponent<ButtonGroup>();
        for (std::size_t i = 0; i < switches.size(); ++i) {
            engine::GameObject* b = world.CreateObject("Button" + std::to_string(i), &group->transform());
            b->transform().SetPosition(switches[i]);
            auto* trigger = b->AddComponent<engine::SphereCollider>();
            trigger->isTrigger = true;
            trigger->radius = 0.3f;
            b->AddComponent<ButtonProp>();
        }
        group->SetActive(true);
        engine::GameObject* d = world.CreateObject("Door");
        d->transform().SetPosition(at);
        d->SetActive(false);
        d->AddComponent<engine::BoxCollider>()->isTrigger = true;
        Door* door = d->AddComponent<Door>();
        door->groups = buttons;
        d->SetActive(true);
        door->dirdir = out;
        return door;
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

    static std::string StateOf(const AIControl* ai) { return std::string(ai->AIStateAnim->currentStateName()); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            engine::Input::BeginFrame();
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    engine::World world{5};
    engine::PhysicsWorld physics{world};
    engine::NavigationSystem navigation{world};
};
