#pragma once
// The world the match and combat tests play in: an engine::World with its physics, characters
// with the body the level scenes give them (a capsule tagged "Player"), walls and doorways,
// the match controller, and a clock that steps whole frames. The match-wide state is put back
// when the test's world ends, so no test sees what another left.
//
// MatchTestWorld has no walkable surface: its characters are a body and a controller, which
// is all the match flow needs. WalkableTestWorld adds the navigation and a square floor, and
// its characters get what they need to walk and be drawn: a NavAgent, an AnimControl and a
// ModelsGroup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "combat/RegisterAiAndCombatComponents.h"
#include "foundation/events/EventCenter.h"
#include "foundation/panels/PanelStack.h"
#include "foundation/panels/ResultFlags.h"
#include "foundation/settings/DebugSettings.h"
#include "foundation/settings/GameSetting.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/characters/RegisterCharacterComponents.h"
#include "match/controller/GameManager.h"
#include "match/input/InputManager.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/level_objects/Door.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/ScreenInfo.h"
#include "platform/store/PreferenceStore.h"
#include "progression/levels/LevelSetting.h"
#include "progression/levels/PlayScreenFlags.h"
#include "progression/levels/SceneLevelSetting.h"
#include "progression/models/ModelsGroup.h"
#include "progression/models/RegisterModelComponents.h"

// The model group of a character as the models build it.
inline ModelsGroup* GroupOf(const HumanBase* h) { return dynamic_cast<ModelsGroup*>(h->modelsGroup); }

// What the catalogue's character models are made of, for data files.
inline void RegisterModelTypes() {
    engine::RegisterRenderComponents();
    engine::RegisterAnimationComponents();
    RegisterMatchCharacterComponents();
    RegisterAiAndCombatComponents();
    RegisterModelComponents();
}

// What a fresh program starts with besides the match-wide state (which every world's end
// puts back): empty stores, no panels or input, the screen at 1280 x 720.
inline void StartLikeAFreshProgram() {
    PanelStack::SetPanelStack(nullptr);
    PanelStack::Recording().Clear();
    engine::Input::Reset();
    engine::Input::BeginFrame();
    engine::ScreenInfo::Set(1280, 720);
    engine::SetPreferenceStore(nullptr);
    GameSetting::Reset();
    LevelSetting::Reset();
    InstallLevelTuning();
}

class MatchTestWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `seed` drives the world's random source; `judges` makes the characters' attack judges
    // (null: a character's model comes without one).
    MatchTestWorld(std::uint32_t seed, HumanBase::AttackJudgeFactory judges) : world{seed}, judges_{judges} {
        RegisterModelTypes();
        StartLikeAFreshProgram();
        HumanBase::attackJudgeFactory = judges_;
    }

    // An inactive object tagged "Player" with the capsule every character stands in: what the
    // cone, the attacks and the trigger volumes see. Activate it once its parts are on.
    engine::GameObject* AddCharacterBody(const std::string& name, engine::Vector3 at,
                                         engine::Vector3 facing = {0, 0, 1}) {
        engine::GameObject* g = world.CreateObject(name);
        g->tag = "Player";
        g->transform().SetPosition(at);
        g->transform().SetRotation(engine::Quaternion::LookRotation(facing));
        g->SetActive(false);
        auto* body = g->AddComponent<engine::CapsuleCollider>();
        body->radius = 0.3f;
        body->height = 1.6f;
        body->center = {0, 0.8f, 0};
        return g;
    }

    // A character as this world's scenes build it, with `T` as its controller.
    template <class T = HumanBase>
    T* AddCharacter(const std::string& name, engine::Vector3 at = {}, engine::Vector3 facing = {0, 0, 1}) {
        engine::GameObject* g = AddCharacterBody(name, at, facing);
        AddCharacterParts(*g);
        T* h = g->AddComponent<T>();
        g->SetActive(true);
        return h;
    }
    HumanBase* AddAI(const std::string& name, engine::Vector3 at = {}) { return AddCharacter<HumanBase>(name, at); }
    PlayerControl* AddPlayer(engine::Vector3 at = {}) { return AddCharacter<PlayerControl>("Player", at); }

    // What a character carries between its body and its controller; nothing in a world that
    // cannot be walked.
    virtual void AddCharacterParts(engine::GameObject&) {}

    // A static box on `layer`, in the physics at once so that queries made before the next
    // frame see it.
    engine::GameObject* AddBlock(const std::string& name, const char* layer, engine::Vector3 center,
                                 engine::Vector3 size, const char* tag = "Untagged") {
        engine::GameObject* g = world.CreateObject(name);
        g->layer = engine::LayerFromName(layer);
        g->tag = tag;
        g->transform().SetPosition(center);
        g->AddComponent<engine::BoxCollider>()->size = size;
        physics.SyncTransforms();
        return g;
    }
    // A wall on the layer "Wall"; `tag` "Wall" marks one the drawn cone passes over.
    engine::GameObject* AddWall(engine::Vector3 center, engine::Vector3 size, const char* tag = "Untagged") {
        return AddBlock("Wall", "Wall", center, size, tag);
    }
    // The ground on the layer "Ground": a slab `size` wide whose top is at height 0.
    engine::GameObject* AddGround(float size) { return AddBlock("Ground", "Ground", {0, -0.5f, 0}, {size, 1, size}); }

    // A door at `at` opened by `switches` (none: open from the start); characters get out
    // through its trigger volume, given by the volume's size and centre.
    Door* AddDoorway(engine::Vector3 at, ButtonGroup* switches, engine::Vector3 volumeSize = engine::Vector3::One(),
                     engine::Vector3 volumeCenter = {}) {
        engine::GameObject* d = world.CreateObject("Door");
        d->transform().SetPosition(at);
        d->SetActive(false);
        auto* volume = d->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = volumeSize;
        volume->center = volumeCenter;
        Door* door = d->AddComponent<Door>();
        door->groups = switches;
        d->SetActive(true);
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

    enum class Side { Set, Morphed };
    // The killer is chosen: the statics as the reveal leaves them. Side::Set only marks it as
    // the killer; Side::Morphed changes it over as the reveal does, morph and all.
    static void Reveal(HumanBase* killer, Side side = Side::Set) {
        ZombieShowTimer::ZombiePlayer = killer;
        ZombieShowTimer::HasZombie = true;
        if (side == Side::Morphed)
            killer->ChangeToZombie();
        else
            killer->playerType = PlayerType::Zombie;
    }

    // Faces `h` along `dir` on the ground plane.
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

    engine::World world;
    engine::PhysicsWorld physics{world};

private:
    HumanBase::AttackJudgeFactory judges_;
};

class WalkableTestWorld : public MatchTestWorld {
protected:
    // A walkable square from -`floorHalfSize` to `floorHalfSize` on both axes, its top at 0.
    WalkableTestWorld(std::uint32_t seed, HumanBase::AttackJudgeFactory judges, float floorHalfSize)
        : MatchTestWorld(seed, judges) {
        engine::NavBuildInput floor;
        floor.floors.push_back({{0, -0.5f, 0}, {floorHalfSize, 0.5f, floorHalfSize}, {}});
        navigation.BuildSurface(floor);
    }

    void AddCharacterParts(engine::GameObject& g) override {
        TuneAgent(*g.AddComponent<engine::NavAgent>());
        g.AddComponent<AnimControl>();
        g.AddComponent<ModelsGroup>();
    }
    // The agent settings of this fixture's characters; the editor values by default.
    virtual void TuneAgent(engine::NavAgent&) {}

    engine::NavigationSystem navigation{world};
};
