// The icons over the killer's head: the exclamation mark on the first sighting (with the
// alert sound at most every 5 s), the question mark on losing everyone, each up for 1 s;
// and the scripted chase that drives them itself.
#include "CombatWorld.h"
#include "combat/vision/ZombieHeadEffectControl.h"
#include "match/ai/KillerMoveToTarget.h"

namespace {

// Tests change the killer's target list with See() and then step. The icons react to the list in
// that step, and the tests read which mark is active and which sounds were played.
class HeadIconTest : public CombatWorld {
protected:
    void SetUp() override {
        killer = AddCharacter("Killer");
        survivor = AddCharacter("Survivor", {0, 0, 2});
        AddGameManager();
        engine::GameObject* holder = world.CreateObject("ZombieHead");
        // Kept inactive until both marks hang under it, so the control wakes with its children in
        // place.
        holder->SetActive(false);
        question = world.CreateObject("wenhao", &holder->transform());
        exclamation = world.CreateObject("gantan", &holder->transform());
        icons = holder->AddComponent<ZombieHeadEffectControl>();
        holder->SetActive(true);
        Step();
        Reveal(killer);
        // Drops whatever was played during the set-up, so Alerts() counts from zero in each test.
        AudioManager::Instance()->ClearPlayed();
    }

    int Alerts() const {
        int n = 0;
        for (int id : AudioManager::Instance()->played()) n += id == ZombieHeadEffectControl::kAlertSound;
        return n;
    }
    // Changes the list and nothing else; the icons notice at the next step. Clearing first keeps
    // at most one entry in it.
    void See(bool seen) {
        killer->targets.clear();
        if (seen) killer->targets.emplace_back(survivor);
    }

    HumanBase* killer = nullptr;
    HumanBase* survivor = nullptr;
    ZombieHeadEffectControl* icons = nullptr;
    engine::GameObject* question = nullptr;
    engine::GameObject* exclamation = nullptr;
};

TEST_F(HeadIconTest, HidesBothUntilTheKillerSeesSomebody) {
    StepSeconds(0.5f);
    EXPECT_FALSE(question->activeSelf());
    EXPECT_FALSE(exclamation->activeSelf());
    EXPECT_NEAR(icons->transform().position().y, killer->Position().y + icons->HeightMul, 1e-4f);
}

TEST_F(HeadIconTest, ASightingShowsTheExclamationMarkForOneSecondWithTheAlert) {
    See(true);
    Step();
    EXPECT_TRUE(exclamation->activeSelf());
    EXPECT_FALSE(question->activeSelf());
    EXPECT_EQ(Alerts(), 1);
    StepSeconds(0.8f);
    EXPECT_TRUE(exclamation->activeSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(exclamation->activeSelf());
}

TEST_F(HeadIconTest, LosingEveryoneShowsTheQuestionMark) {
    See(true);
    Step();
    See(false);
    Step();
    EXPECT_TRUE(question->activeSelf());
    // The exclamation mark has been up for a single frame, so the question mark replaces it
    // without waiting for its second to end.
    EXPECT_FALSE(exclamation->activeSelf());
    StepSeconds(1.1f);
    EXPECT_FALSE(question->activeSelf());
}

TEST_F(HeadIconTest, ASecondSightingWithinFiveSecondsIsSilent) {
    See(true);
    Step();
    See(false);
    StepSeconds(1.0f);
    See(true);
    Step();
    EXPECT_TRUE(exclamation->activeSelf());
    EXPECT_EQ(Alerts(), 1);
    See(false);
    // The third sighting comes just over 5 s after the first alert but about 4 s after the silent
    // sighting. The alert sounds, so the interval runs from the last alert and a silent sighting
    // does not extend it.
    StepSeconds(4.0f);
    See(true);
    Step();
    EXPECT_EQ(Alerts(), 2);
}

TEST_F(HeadIconTest, AFinishedMatchHidesTheIcons) {
    See(true);
    Step();
    GameManager::isWin = true;
    Step();
    EXPECT_FALSE(exclamation->activeSelf());
}

TEST_F(HeadIconTest, SetMeshIgnoresUnknownIndices) {
    icons->SetMesh(0);
    // An index with no mark leaves the question mark from index 0 showing, whereas -1 hides it.
    icons->SetMesh(7);
    EXPECT_TRUE(question->activeSelf());
    icons->SetMesh(-1);
    EXPECT_FALSE(question->activeSelf());
}

TEST_F(HeadIconTest, TheScriptedChaseKeepsItsTargetListedAndTheAlertUp) {
    HumanBase* prey = AddCharacter("Prey", {5, 0, 5});
    engine::GameObject* g = world.CreateObject("Script");
    // Inactive until killer, target and control are assigned, since the script switches itself off
    // when some of them are absent.
    g->SetActive(false);
    auto* script = g->AddComponent<KillerMoveToTarget>();
    script->killer = killer;
    script->target = prey;
    script->effectControl = icons;
    g->SetActive(true);
    // Longer than the one second a mark normally stays. The script has disabled the control, so
    // its timer cannot hide the mark, and many frames still leave the target listed once.
    StepSeconds(1.5f);
    ASSERT_EQ(killer->targets.size(), 1u);
    EXPECT_EQ(killer->targets[0].Get(), prey);
    EXPECT_FALSE(icons->enabled());
    EXPECT_TRUE(exclamation->activeSelf());
}

TEST_F(HeadIconTest, AScriptedChaseWithoutItsCastSwitchesItselfOff) {
    engine::GameObject* g = world.CreateObject("Script");
    auto* script = g->AddComponent<KillerMoveToTarget>();
    script->killer = killer;
    // With the killer alone assigned, one step is enough for the script to disable itself, and the
    // killer's list stays untouched.
    Step();
    EXPECT_FALSE(script->enabled());
    EXPECT_TRUE(killer->targets.empty());
}

}  // namespace
