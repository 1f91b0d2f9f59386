#pragma once
// A walled-free floor (physics ground on the layer "Ground" and a walkable surface) for the
// AI tests; AI characters built as the level scenes build them; the match controller; a door
// with its switches. Characters make their attack judges as in a real match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/judges/AttackJudges.h"
#include "combat/props/PropsManager.h"
#include "foundation/events/GameEvents.h"
#include "match/ai/AIChase.h"
#include "match/ai/AIControl.h"
#include "match/ai/AIOpen.h"
#include "match/level_objects/ButtonProp.h"
#include "platform/animation/Animator.h"
#include "support/MatchTestWorld.h"

class AiWorld : public WalkableTestWorld {
protected:
    static constexpr float kStopping = 0.2f;

    AiWorld() : WalkableTestWorld(5, &MakeAttackJudge, 15) { AddGround(50); }

    void TuneAgent(engine::NavAgent& agent) override { agent.stoppingDistance = kStopping; }

    template <class T = AIControl>
    T* AddCharacter(const std::string& name, engine::Vector3 at = {}, engine::Vector3 facing = {0, 0, 1}) {
        return WalkableTestWorld::AddCharacter<T>(name, at, facing);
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
        Door* door = AddDoorway(at, buttons);
        door->dirdir = out;
        return door;
    }

    static std::string StateOf(const AIControl* ai) { return std::string(ai->AIStateAnim->currentStateName()); }
};
