#pragma once
// A floor with physics and navigation for the vision and attack tests: characters built the
// way the level scenes build them, walls on the layer "Wall", and probes that count what the
// killer's cone tells them. Characters make their attack judges as in a real match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/audio/AudioManager.h"
#include "combat/judges/AttackJudges.h"
#include "foundation/events/GameEvents.h"
#include "match/attributes/IHideable.h"
#include "platform/animation/Animator.h"
#include "support/MatchTestWorld.h"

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

class CombatWorld : public WalkableTestWorld {
protected:
    CombatWorld() : WalkableTestWorld(11, &MakeAttackJudge, 15) { AddGround(30); }

    // Agents as wide as the body, so the crowd lets characters come as close as they touch.
    void TuneAgent(engine::NavAgent& agent) override { agent.radius = 0.3f; }
    // Bare-handed models (survivor 0: an animal for an AI), so that a character's judge is the
    // melee swing unless a test hands it a weapon.
    void AddCharacterParts(engine::GameObject& g) override {
        WalkableTestWorld::AddCharacterParts(g);
        g.GetComponent<ModelsGroup>()->index = 0;
    }

    // A bare body the cone can see: a capsule tagged "Player", a probe, optionally a controller.
    template <class T = HumanBase>
    ProbeHideable* AddProbe(const std::string& name, engine::Vector3 at, T** controller = nullptr) {
        engine::GameObject* g = AddCharacterBody(name, at);
        auto* probe = g->AddComponent<ProbeHideable>();
        T* h = g->AddComponent<T>();
        if (controller) *controller = h;
        g->SetActive(true);
        return probe;
    }
};
