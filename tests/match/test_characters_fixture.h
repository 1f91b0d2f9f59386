#pragma once
// A small walled-free floor with physics and navigation, and characters built the way the
// level scenes build them: a collider tagged "Player", a NavAgent, an AnimControl, a
// ModelsGroup and the controller. Every static the characters read is reset around a test.
#include <gtest/gtest.h>

#include <string>

#include "combat/audio/AudioManager.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/DebugSettings.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/input/InputManager.h"
#include "match/input/JoyStickTest.h"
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
#include "platform/render/ScreenInfo.h"
#include "platform/store/PreferenceStore.h"
#include "progression/models/ModelsGroup.h"

class CharacterWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    CharacterWorld() {
        ResetStatics();
        engine::NavBuildInput floor;
        floor.floors.push_back({{0, -0.5f, 0}, {10, 0.5f, 10}, {}});
        navigation.BuildSurface(floor);
    }
    ~CharacterWorld() override { ResetStatics(); }

    static void ResetStatics() {
        EventCenter::Clear();
        engine::Input::Reset();
        engine::Input::BeginFrame();
        engine::ScreenInfo::Set(1280, 720);
        engine::SetPreferenceStore(nullptr);
        GameManager::Speed = 1;
        GameManager::isWin = false;
        GameManager::isDead = false;
        DebugSettings::View = false;
        ZombieShowTimer::ZombiePlayer = nullptr;
        ZombieShowTimer::HasZombie = false;
        PlayerControl::Instance = nullptr;
        InputManager::OpenTouch = true;
        InputManager::IsTouch = false;
        InputManager::beginPos = {};
        HumanBase::attackJudgeFactory = nullptr;
    }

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
        g->AddComponent<engine::NavAgent>();
        g->AddComponent<AnimControl>();
        g->AddComponent<ModelsGroup>();
        T* h = g->AddComponent<T>();
        g->SetActive(true);
        return h;
    }
    HumanBase* AddAI(const std::string& name, engine::Vector3 at = {}) { return AddCharacter<HumanBase>(name, at); }
    PlayerControl* AddPlayer(engine::Vector3 at = {}) { return AddCharacter<PlayerControl>("Player", at); }

    // Faces `h` along `dir` on the ground plane.
    static void Face(HumanBase* h, engine::Vector3 dir) {
        h->transform().SetRotation(engine::Quaternion::LookRotation(dir));
    }

    // The killer is chosen: statics as the reveal leaves them.
    static void Reveal(HumanBase* killer) {
        ZombieShowTimer::ZombiePlayer = killer;
        ZombieShowTimer::HasZombie = true;
        killer->ChangeToZombie();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            engine::Input::BeginFrame();
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    static engine::Animator* AnimOf(HumanBase* h) { return h->animControl ? h->animControl->Anim() : nullptr; }

    engine::World world{7};
    engine::PhysicsWorld physics{world};
    engine::NavigationSystem navigation{world};
};
