// The AI's decisions: the killer chases what it sees, gives up after its give-up time and
// runs to pressed switches; a survivor flees when seen and calms down, goes to press
// switches, heads for the exit, plays the rescue pose, walks out after escaping; a frozen
// match holds everyone; a held prop gets one try in four per hand-over.
#include <cmath>

#include "match/ai/AIEscape.h"
#include "match/ai/AIStroll.h"
#include "match/ai/AITouch.h"
#include "match/ai/KillerSearch.h"
#include "match/controller/MatchTimeline.h"
#include "test_ai_fixture.h"

namespace {

float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class AiDecisionTest : public AiWorld {
protected:
    void SetUp() override {
        killer = AddCharacter("Killer", {-5, 0, 0}, {1, 0, 0});
        survivor = AddCharacter("Survivor", {0, 0, 0});
        killer->aiParameter.ZombieGiveUpChaseTime = {1, 1};
        survivor->aiParameter.HumanTouchRange = 0;
        survivor->aiParameter.HumanOpenRange = 0;
    }
    // The controller, the first frame (models, judges, the decision machines' first states).
    void Begin() {
        AddGameManager();
        Reveal(killer);
        Step();
    }

    AIControl* killer = nullptr;
    AIControl* survivor = nullptr;
};

TEST_F(AiDecisionTest, EveryoneStartsStrolling) {
    Begin();
    EXPECT_EQ(StateOf(killer), "stroll");
    EXPECT_EQ(StateOf(survivor), "stroll");
    ASSERT_NE(killer->AIStateAnim, nullptr);
    EXPECT_NE(killer->AIStateAnim, killer->animControl->Anim());  // apart from the model's machine
}

TEST_F(AiDecisionTest, TheKillerChasesWhatItSeesAndHomesInOnIt) {
    Begin();
    killer->targets.emplace_back(survivor);
    Step(2);
    EXPECT_EQ(StateOf(killer), "chase");
    EXPECT_LT(FlatDistance(killer->agent->destination(), survivor->Position()), 0.05f);
}

TEST_F(AiDecisionTest, TheKillerGivesUpAfterItsGiveUpTimeAndSeeingAgainResetsIt) {
    Begin();
    killer->targets.emplace_back(survivor);
    Step(2);
    ASSERT_EQ(StateOf(killer), "chase");
    killer->targets.clear();
    StepSeconds(0.7f);
    EXPECT_EQ(StateOf(killer), "chase");
    killer->targets.emplace_back(survivor);  // seen again: the countdown starts over
    Step();
    killer->targets.clear();
    StepSeconds(0.7f);
    EXPECT_EQ(StateOf(killer), "chase");
    StepSeconds(0.4f);
    EXPECT_EQ(StateOf(killer), "stroll");
}

TEST_F(AiDecisionTest, AWanderingKillerRunsToEverySwitchItHearsPressed) {
    Door* door = AddDoor({10, 0, 0}, {1, 0, 0}, {{3, 0, 4}, {-3, 0, -4}});
    Begin();
    const std::vector<ButtonProp*>& buttons = door->groups->bounds();
    EventCenter::Broadcast<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, survivor, buttons[1]);
    EXPECT_LT(FlatDistance(killer->agent->destination(), {-3, 0, -4}), 0.05f);
    EXPECT_GT(FlatDistance(survivor->agent->destination(), {-3, 0, -4}), 0.05f);  // survivors do not
}

TEST_F(AiDecisionTest, ASeenSurvivorFleesAwayFromTheKiller) {
    Begin();
    survivor->BeDiscovered = true;
    Step(2);
    ASSERT_EQ(StateOf(survivor), "escape");
    const engine::Vector3 own = survivor->Position();
    const engine::Vector3 dest = survivor->agent->destination();
    const engine::Vector3 away = (own - killer->Position()).Normalized();
    EXPECT_GT(engine::Vector3::Dot(dest - own, away), 0.5f);
    EXPECT_LT(FlatDistance(dest, own + away * AIEscape::kFleeStep), AIEscape::kFleeScatter * 1.42f);
}

TEST_F(AiDecisionTest, AFleeingSurvivorCalmsDownOneAndAHalfSecondsAfterTheConeLostIt) {
    Begin();
    survivor->BeDiscovered = true;
    StepSeconds(1.0f);
    ASSERT_EQ(StateOf(survivor), "escape");
    survivor->BeDiscovered = false;
    StepSeconds(1.3f);
    EXPECT_EQ(StateOf(survivor), "escape");
    StepSeconds(0.3f);
    EXPECT_EQ(StateOf(survivor), "stroll");
}

TEST_F(AiDecisionTest, ASurvivorGoesToTheNearestUntouchedSwitch) {
    Door* door = AddDoor({10, 0, 0}, {1, 0, 0}, {{6, 0, 6}, {2, 0, -1}, {-4, 0, 3}});
    survivor->aiParameter.HumanTouchRange = 1;
    Begin();
    Step();
    ASSERT_EQ(StateOf(survivor), "touch");
    EXPECT_LT(FlatDistance(survivor->agent->destination(), {2, 0, -1}), 0.05f);

    // Someone else pressed it: it looks for the next one.
    ButtonProp* chosen = door->groups->bounds()[1];
    chosen->SetColl(false);
    --door->propSize;
    Step(2);
    EXPECT_EQ(StateOf(survivor), "touch");
    EXPECT_LT(FlatDistance(survivor->agent->destination(), {-4, 0, 3}), 0.05f);
}

TEST_F(AiDecisionTest, BeingSeenOnTheWayToASwitchTurnsIntoAFlight) {
    AddDoor({10, 0, 0}, {1, 0, 0}, {{2, 0, -1}});
    survivor->aiParameter.HumanTouchRange = 1;
    Begin();
    Step();
    ASSERT_EQ(StateOf(survivor), "touch");
    survivor->BeDiscovered = true;
    Step();
    EXPECT_EQ(StateOf(survivor), "escape");
}

TEST_F(AiDecisionTest, WithNoPressesLeftASurvivorNeverGoesForASwitch) {
    survivor->aiParameter.HumanTouchRange = 1;
    Begin();
    StepSeconds(4.0f);  // a level without switches: presses remaining 0
    EXPECT_EQ(StateOf(survivor), "stroll");
}

TEST_F(AiDecisionTest, ASurvivorRunsOutThroughTheOpenDoor) {
    Door* door = AddDoor({10, 0, 2}, {1, 0, 0}, {});
    survivor->aiParameter.HumanOpenRange = 1;
    Begin();
    ASSERT_EQ(door->propSize, 0);
    Step();
    ASSERT_EQ(StateOf(survivor), "open");
    EXPECT_LT(FlatDistance(survivor->agent->destination(), {12, 0, 2}), 0.05f);
    StepSeconds(6.0f);
    EXPECT_TRUE(survivor->IsWin);
}

TEST_F(AiDecisionTest, OnlyTheFirstVisitToTheExitLastsSevenSeconds) {
    AddDoor({10, 0, 2}, {1, 0, 0}, {{-10, 0, -10}});  // still shut: nobody gets out
    survivor->aiParameter.HumanOpenRange = 1;
    Begin();
    Step();
    auto* open = survivor->AIStateAnim->GetBehaviour<AIOpen>();
    ASSERT_NE(open, nullptr);
    StepSeconds(6.5f);
    EXPECT_FALSE(open->updateTime.IsFinish);
    StepSeconds(1.0f);
    EXPECT_TRUE(open->updateTime.IsFinish);  // and stays finished: later visits leave at once
}

TEST_F(AiDecisionTest, ASurvivorBesideAFallenTeamMatePlaysTheRescuePose) {
    AIControl* fallen = AddCharacter("Fallen", {1, 0, 0});
    Begin();
    fallen->IsDead = true;
    survivor->helpTarget = fallen;
    survivor->IsStop = true;  // standing beside it; the wander would walk it off
    StepSeconds(0.5f);
    EXPECT_TRUE(survivor->animControl->GetValue("Help"));
    EXPECT_GT(engine::Vector3::Dot(survivor->transform().forward(), {1, 0, 0}), 0.9f);
    survivor->helpTarget.Reset();
    Step();
    EXPECT_FALSE(survivor->animControl->GetValue("Help"));
}

TEST_F(AiDecisionTest, AnEscapedSurvivorWalksOutAlongTheDoorsDirection) {
    Begin();
    survivor->IsWin = true;
    survivor->WinTargetDir = {0, 0, 1};
    StepSeconds(0.5f);
    EXPECT_FALSE(survivor->AIStateAnim->enabled());
    EXPECT_FALSE(survivor->coll->enabled());
    EXPECT_NEAR(survivor->agent->velocity().z, survivor->p_Para.Human_BaseSpeed, 0.15f);
    EXPECT_NEAR(survivor->agent->velocity().x, 0, 0.15f);
    EXPECT_GT(engine::Vector3::Dot(survivor->transform().forward(), {0, 0, 1}), 0.5f);
}

TEST_F(AiDecisionTest, AFrozenMatchSendsTheChaseBackToStrolling) {
    Begin();
    killer->targets.emplace_back(survivor);
    Step(2);
    ASSERT_EQ(StateOf(killer), "chase");
    GameManager::Speed = 0;
    Step(2);
    EXPECT_EQ(StateOf(killer), "stroll");
    EXPECT_FALSE(killer->agent->hasPath());
}

// Each hand-over to a chase tries the held prop once, with a chance of one in four.
TEST_F(AiDecisionTest, AHeldPropGetsOneTryInFourPerChase) {
    killer->aiParameter.ZombieGiveUpChaseTime = {0, 0};
    Begin();
    int used = 0;
    constexpr int kChases = 200;
    for (int i = 0; i < kChases; ++i) {
        killer->hasProp = true;
        killer->propName = PropType::Radar;
        killer->targets.emplace_back(survivor);
        Step();  // stroll hands over to the chase
        if (!killer->hasProp) ++used;
        killer->targets.clear();
        Step(2);  // the chase gives up at once; the stroll re-arms the try
    }
    EXPECT_GT(used, kChases / 4 - 25);
    EXPECT_LT(used, kChases / 4 + 25);
}

}  // namespace

namespace {

// A killer that searches at every decision, with nobody in sight.
class KillerSearchTest : public AiDecisionTest {
protected:
    void SetUp() override {
        AiDecisionTest::SetUp();
        killer->aiParameter.ZombieSearchChance = 1;
    }
    // The killer's next decision; its destination afterwards.
    engine::Vector3 NextSearch() {
        if (AIStroll* stroll = killer->AIStateAnim->GetBehaviour<AIStroll>()) stroll->updateTime.SetFinish();
        Step();
        return killer->agent->destination();
    }
    int Searches(const char* place) const {
        int n = 0;
        for (const MatchEvent& e : GameManager::Instance()->timeline()->events())
            n += e.kind == MatchEventKind::Search && std::string(e.other) == place && std::string(e.subject) == "Killer";
        return n;
    }
};

}  // namespace

TEST_F(KillerSearchTest, AKillerWithNobodyInSightSearchesTheSwitchesStillUp) {
    Door* door = AddDoor({10, 0, 0}, {1, 0, 0}, {{3, 0, 8}, {-3, 0, -8}, {6, 0, -6}});
    Begin();
    door->groups->bounds()[2]->SetColl(false);  // pressed already: nobody needs to go there
    const int before = Searches("a switch");  // the first decision comes at once
    for (int i = 0; i < 12; ++i) {
        const engine::Vector3 goal = NextSearch();
        const bool atSwitchStillUp =
            FlatDistance(goal, {3, 0, 8}) < 0.05f || FlatDistance(goal, {-3, 0, -8}) < 0.05f;
        EXPECT_TRUE(atSwitchStillUp) << "decision " << i << ": " << goal.x << ", " << goal.z;
    }
    EXPECT_EQ(Searches("a switch") - before, 12);
}

TEST_F(KillerSearchTest, WithTheExitOpenItWaitsJustInsideTheDoorsAndByFallenSurvivors) {
    AddDoor({10, 0, 2}, {1, 0, 0}, {});  // no switches: open from the start
    AIControl* fallen = AddCharacter("Fallen", {-5, 0, 9});
    Begin();
    fallen->IsDead = true;
    const int before = Searches("the exit") + Searches("a fallen survivor");
    int atDoor = 0, atFallen = 0;
    for (int i = 0; i < 12; ++i) {
        const engine::Vector3 goal = NextSearch();
        atDoor += FlatDistance(goal, {10 - KillerSearch::kInsideDoor, 0, 2}) < 0.05f;
        atFallen += FlatDistance(goal, fallen->Position()) < 0.05f;
    }
    EXPECT_EQ(atDoor + atFallen, 12);
    EXPECT_GT(atDoor, 0);
    EXPECT_GT(atFallen, 0);
    EXPECT_EQ(Searches("the exit") + Searches("a fallen survivor") - before, 12);
}

TEST_F(KillerSearchTest, WithoutASearchChanceTheKillerWandersNearby) {
    killer->aiParameter.ZombieSearchChance = 0;
    AddDoor({10, 0, 0}, {1, 0, 0}, {{3, 0, 12}});
    Begin();
    for (int i = 0; i < 6; ++i)
        EXPECT_LE(FlatDistance(NextSearch(), killer->Position()), AIStroll::kWanderRange * 1.5f);
    EXPECT_EQ(Searches("a switch"), 0);
}
