#pragma once
// A headless match for scenario tests: the engine's backends, every component type, fresh
// stores (the match-wide state is put back by the end of the world before), and helpers to load a level (shipped, or a map written in the test),
// give the first tap and run match time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/HeadlessMatch.h"
#include "app/Registration.h"
#include "foundation/events/EventCenter.h"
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
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/PreferenceStore.h"
#include "support/MatchTestWorld.h"


// One headless match in its own world.
struct ScenarioMatch {
    explicit ScenarioMatch(std::uint32_t seed) : world(seed), match(std::make_unique<HeadlessMatch>(world)) {
        RegisterAllComponents();
        StartLikeAFreshProgram();
    }
    ~ScenarioMatch() { match.reset(); }

    ::testing::AssertionResult LoadLevel(int level) {
        std::string error;
        if (match->Load(level, error)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << error;
    }
    ::testing::AssertionResult LoadMap(const std::string& text) {
        std::string error;
        if (match->LoadMap("levels/test.txt", text, error)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << error;
    }

    void Tap() { match->Tap(); }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) match->Step();
    }
    // Runs until `done` holds or `seconds` of engine time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / HeadlessMatch::kFrame);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            match->Step();
        }
        return done();
    }

    GameManager& controller() const { return *match->match(); }
    MatchTimeline& timeline() const { return *match->timeline(); }
    ZombieShowTimer& reveal() const { return *world.FindObjectOfType<ZombieShowTimer>(); }
    int Events(MatchEventKind kind) const { return timeline().Count(kind); }
    // The match time of the first event of that kind; -1 when there is none.
    float TimeOf(MatchEventKind kind) const {
        for (const MatchEvent& e : timeline().events())
            if (e.kind == kind) return e.matchTime;
        return -1;
    }
    HumanBase* Character(const char* name) const {
        for (HumanBase* h : controller().humanBases)
            if (h->gameObject().name == name) return h;
        return nullptr;
    }

    engine::World world;
    std::unique_ptr<HeadlessMatch> match;
};

// Engine log lines are not part of these tests' output.
class ScenarioTest : public ::testing::Test {
protected:
    ScenarioTest() { engine::log::SetEnabled(false); }
    ~ScenarioTest() override { engine::log::SetEnabled(true); }
};
