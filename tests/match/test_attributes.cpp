// Character attributes and animation: the killer's sightings, the fading survivors of a
// killer player, the alarm music, smoothing, materials, root motion of a caught body, the
// upgrade bonuses and the state behaviours.
#include "match/attributes/AnimRootMotion.h"
#include "match/attributes/AnimStateBehaviours.h"
#include "match/attributes/PlayerAttribute.h"
#include "platform/render/Material.h"
#include "test_characters_fixture.h"

namespace {

float Alpha(HumanBase* h) { return h->modelsGroup->mat().at(0)->GetColor("_BaseColor").a; }

bool InTargets(HumanBase* killer, HumanBase* h) {
    for (const auto& t : killer->targets)
        if (t.Get() == h) return true;
    return false;
}

// The player and a survivor three units aside get one frame to set up, but no killer is chosen
// yet. Each test picks one with Reveal and then calls OnFOVEnter and OnFOVLeave itself, in place
// of a real vision cone.
class SightingTest : public CharacterWorld {
protected:
    void SetUp() override {
        player = AddPlayer();
        survivor = AddAI("Survivor", {3, 0, 0});
        Step();
    }
    PlayerControl* player = nullptr;
    HumanBase* survivor = nullptr;
};

TEST_F(SightingTest, NothingHappensBeforeAKillerIsChosen) {
    survivor->animControl->OnFOVEnter();
    EXPECT_FALSE(survivor->BeDiscovered);
    EXPECT_FLOAT_EQ(survivor->State, 0);
}

TEST_F(SightingTest, SeenSurvivorJoinsTheKillersTargetsOnce) {
    Reveal(player);
    // The second sighting without a loss between must not add a duplicate, or one removal on
    // leaving could leave the survivor in the list.
    survivor->animControl->OnFOVEnter();
    survivor->animControl->OnFOVEnter();
    EXPECT_TRUE(survivor->BeDiscovered);
    EXPECT_FLOAT_EQ(survivor->State, -1);
    EXPECT_EQ(player->targets.size(), 1u);

    survivor->animControl->OnFOVLeave();
    EXPECT_FALSE(survivor->BeDiscovered);
    EXPECT_FLOAT_EQ(survivor->State, 0);
    EXPECT_TRUE(player->targets.empty());
}

TEST_F(SightingTest, KillerPlayerLosesSightOfASurvivorHalfASecondAfterTheCone) {
    Reveal(player);
    // Starting from hidden makes the next alpha check prove that entering the cone shows the body
    // at once.
    survivor->animControl->SetMaterial(0);  // hidden since the reveal
    survivor->animControl->OnFOVEnter();
    EXPECT_FLOAT_EQ(Alpha(survivor), 1);

    survivor->animControl->OnFOVLeave();
    StepSeconds(0.4f);
    // This brief sighting must restart the countdown. By the next check 0.8 s have passed since
    // the first loss, yet only 0.4 s since the second.
    survivor->animControl->OnFOVEnter();
    survivor->animControl->OnFOVLeave();
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Alpha(survivor), 1) << "lost twice, each time for less than 0.5 s";

    // Now 0.55 s have passed since the last loss, which is over the half second.
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(Alpha(survivor), 0);

    survivor->animControl->OnFOVEnter();
    EXPECT_FLOAT_EQ(Alpha(survivor), 1);
    EXPECT_TRUE(InTargets(player, survivor));
}

TEST_F(SightingTest, CaughtOrDecidedBodiesStayVisibleToTheKillerPlayer) {
    Reveal(player);
    // No cone ever touches the survivor here, yet it fades as well. The wait brings it to hidden,
    // so that the decided match is what makes it visible again.
    StepSeconds(0.6f);
    ASSERT_FLOAT_EQ(Alpha(survivor), 0);
    GameManager::isWin = true;
    Step();
    EXPECT_FLOAT_EQ(Alpha(survivor), 1);
}

TEST_F(SightingTest, SurvivorPlayerHearsTheAlarmOnceAndTheCalmThemeWhenLost) {
    // The roles are swapped in this test: the AI hunts, and the player is the one being seen.
    HumanBase* killer = survivor;
    Reveal(killer);
    AudioManager* audio = AudioManager::Instance();
    player->animControl->OnFOVEnter();
    EXPECT_EQ(audio->currentMusic(), 102);
    EXPECT_TRUE(audio->musicLoops());
    // Track 104 acts as a marker: if the second sighting started the alarm again, the current
    // music would go back to 102.
    audio->PlayMusic(104, true);  // anything else playing meanwhile
    player->animControl->OnFOVEnter();
    EXPECT_EQ(audio->currentMusic(), 104) << "seen twice in a row switches only once";
    player->animControl->OnFOVLeave();
    EXPECT_EQ(audio->currentMusic(), 101);
}

TEST_F(SightingTest, TheKillerIsNeverLost) {
    Reveal(player);
    player->animControl->OnFOVLeave();
    EXPECT_FLOAT_EQ(player->State, 1);
}

TEST_F(SightingTest, WalkingSpeedAndStateAreSmoothed) {
    AnimControl* anim = survivor->animControl;
    // With the last velocity at 0, a step of 0.05 s towards 1 gives 0.5, so the blend factor is
    // ten times the step. A step of 0.5 s would give a factor of 5 and overshoot; held at 1, it
    // lands exactly on the target.
    anim->lastVelocity = 0;
    anim->SetAnimVelocity(1, -1, 0.05f);
    EXPECT_FLOAT_EQ(AnimOf(survivor)->GetFloat("velocity"), 0.5f);
    EXPECT_FLOAT_EQ(AnimOf(survivor)->GetFloat("State"), anim->lastState);
    anim->SetAnimVelocity(0.2f, 1, 0.5f);  // the blend factor stops at 1
    EXPECT_FLOAT_EQ(AnimOf(survivor)->GetFloat("velocity"), 0.2f);
    EXPECT_FLOAT_EQ(AnimOf(survivor)->GetFloat("State"), 1);
}

TEST_F(SightingTest, TransparentAndOpaqueBodyMaterials) {
    survivor->animControl->SetMaterialTransparent();
    for (engine::Material* m : survivor->modelsGroup->mat()) {
        EXPECT_TRUE(m->IsTransparent());
        EXPECT_FLOAT_EQ(m->GetFloat("_DstBlend"), 10);
        EXPECT_FLOAT_EQ(m->GetFloat("_ZWrite"), 0);
        EXPECT_TRUE(m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    }
    // Going back must undo the blend settings, depth writing and keyword together on every
    // material, so the opaque check runs on bodies that were just made transparent.
    survivor->animControl->SetMaterialOpaque();
    for (engine::Material* m : survivor->modelsGroup->mat()) {
        EXPECT_FALSE(m->IsTransparent());
        EXPECT_EQ(m->renderQueue(), -1);
        EXPECT_FLOAT_EQ(m->GetFloat("_ZWrite"), 1);
        EXPECT_FALSE(m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    }
}

class CaughtBodyTest : public CharacterWorld {
protected:
    void SetUp() override {
        victim = AddAI("Victim");
        killer = AddAI("Killer", {0, 0, -2});
        Step();
        // Facing along +z lets the tests read forward and backward movement straight from the z
        // coordinate.
        Face(victim, {0, 0, 1});
    }
    // The wall is 0.2 thick and its centre lies 0.1 beyond the distance, so its near face is
    // exactly that far away: for 0.5 the centre is at 0.6. The offset runs along world z, which is
    // ahead only while the victim faces +z.
    void AddWallAhead(float distance) {
        AddWall(victim->Position() + engine::Vector3{0, 0.5f, distance + 0.1f}, {4, 2, 0.2f});
    }
    HumanBase* victim = nullptr;
    HumanBase* killer = nullptr;
};

TEST_F(CaughtBodyTest, FallMovesTheBodyAndThenTakesItOffTheWalkableSurface) {
    const float startZ = victim->Position().z;
    victim->PlayerDead(killer);
    StepSeconds(0.7f);
    EXPECT_LT(victim->Position().z, startZ - 0.08f);  // the fall slides it backwards
    EXPECT_FALSE(victim->agent->enabled());
    victim->PlayerRebone();
    // The agent's return is checked after two frames, not straight after the call.
    Step(2);
    EXPECT_TRUE(victim->agent->enabled());
}

TEST_F(CaughtBodyTest, WallAheadPushesTheFallingBodyTheOtherWay) {
    AddWallAhead(0.5f);
    const float startZ = victim->Position().z;
    victim->PlayerDead(killer);
    StepSeconds(0.7f);
    // Without a wall the same fall ends at a smaller z, so a larger one shows the reversal. The
    // upper bound keeps the body's position short of the wall's near face.
    EXPECT_GT(victim->Position().z, startZ + 0.1f);
    EXPECT_LT(victim->Position().z, startZ + 0.5f);
}

// One input level and the total bonus expected for it, not the gain of that level alone.
struct SpeedLevel {
    int level;
    float bonus;
};

class UpgradeSpeedTest : public ::testing::TestWithParam<SpeedLevel> {};

TEST_P(UpgradeSpeedTest, FirstSixLevelsAddAFullStepLaterOnesHalf) {
    EXPECT_NEAR(PlayerAttribute::ChangeSpeed(GetParam().level), GetParam().bonus, 1e-5f);
}

// A full step is 0.12667, so six levels give 0.76002; the seventh and eighth add 0.063335 each.
// Levels 6 and 7 stand on either side of the change and would show it coming one level early or
// late.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeSpeedTest,
                         ::testing::Values(SpeedLevel{0, 0}, SpeedLevel{1, 0.12667f}, SpeedLevel{6, 0.76002f},
                                           SpeedLevel{7, 0.76002f + 0.063335f},
                                           SpeedLevel{8, 0.76002f + 2 * 0.063335f}));

TEST_F(CharacterWorld, UpgradesOfTheChosenCharactersAddToTheStartValues) {
    auto& prefs = engine::Preferences();
    prefs.SetInt("HumanIndex", 1);
    prefs.SetInt("KillerIndex", 2);
    prefs.SetInt("P_Speed1", 6);
    prefs.SetInt("P_Help_Speed1", 2);
    // This key belongs to the chosen killer's speed, while P_Speed1 above is the chosen
    // survivor's. The two levels differ, so mixing them up would show in the sums below.
    prefs.SetInt("P_Speed22", 1);
    prefs.SetInt("P_Range2", 3);
    prefs.SetInt("P_Speed0", 9);  // another survivor's upgrade: not used

    engine::GameObject* g = world.CreateObject("Player");
    // The object stays inactive while its components are added, so the start values can be changed
    // before activation sets them to work.
    g->SetActive(false);
    auto* human = g->AddComponent<HumanBase>();
    auto* attribute = g->AddComponent<PlayerAttribute>();
    attribute->_startParameter.Human_Health = 3;
    g->SetActive(true);
    // Set to differ from the start value of 3, so the final check shows whether the upgrades
    // overwrite health.
    human->p_Para.Human_Health = 1;
    Step();

    // The start values are copied, while p refers to the live parameters, so the last check sees
    // the later change without fetching them again.
    const Player_Parameter start = attribute->_startParameter;
    const Player_Parameter& p = human->p_Para;
    EXPECT_NEAR(p.Human_BaseSpeed, start.Human_BaseSpeed + 0.76002f, 1e-5f);
    EXPECT_NEAR(p.Help_BaseSpeed, start.Help_BaseSpeed + 0.3f, 1e-5f);
    EXPECT_NEAR(p.Kill_BaseSpeed, start.Kill_BaseSpeed + 0.12667f, 1e-5f);
    // Three levels of the one range upgrade feed three fields: 3 x 1.6667 for the angle, 3 x
    // 0.16667 and 3 x 0.07778 for the two radii. The attack distance gets nothing from it.
    EXPECT_NEAR(p.BaseAttackAngle, start.BaseAttackAngle + 5.0001f, 1e-4f);
    EXPECT_NEAR(p.BaseMaxViewRadius, start.BaseMaxViewRadius + 0.50001f, 1e-5f);
    EXPECT_NEAR(p.BaseMinViewRadius, start.BaseMinViewRadius + 0.23334f, 1e-5f);
    EXPECT_FLOAT_EQ(p.BaseAttackDistance, start.BaseAttackDistance);
    EXPECT_EQ(p.Human_Health, 1) << "health is not an upgrade";

    // SetValue replaces the whole set of bonuses, so the change starts from a copy of the current
    // ones. It reaches the live parameters at once, with no frame in between.
    Player_Parameter more = attribute->_deltaPara.Value();
    more.BaseAttackDistance = 0.5f;
    attribute->_deltaPara.SetValue(more);
    EXPECT_FLOAT_EQ(p.BaseAttackDistance, start.BaseAttackDistance + 0.5f);
}

// "Trapped" is left only by a trigger or by Play, so each test decides when it is left.
class StateBehaviourTest : public CharacterWorld {
protected:
    void SetUp() override {
        engine::GameObject* g = world.CreateObject("Model");
        anim = g->AddComponent<engine::Animator>();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // an animator without its states.
        ASSERT_TRUE(anim->SetController("animators/Character"));
        Step();
    }
    engine::Animator* anim = nullptr;
};

TEST_F(StateBehaviourTest, DelayedTriggerFiresAfterItsDrawnTimeAndKeepsFiring) {
    auto* delay = anim->AddBehaviour<DelaySetValue>("Idle", 3.0f, "Dance");
    // Passing through another state first makes the return to "Idle" a fresh entry, and the delay
    // counts from entry.
    anim->Play("Run");
    Step();
    anim->Play("Idle");
    Step();
    EXPECT_FLOAT_EQ(delay->myTimer.DurationTime, 3);  // a draw in [3, 3]
    // At 2.8 s the trigger must not have fired yet; at 3.2 s in total it must have.
    StepSeconds(2.8f);
    EXPECT_TRUE(anim->IsName("Idle"));
    StepSeconds(0.4f);
    EXPECT_TRUE(anim->IsName("Dance"));
}

TEST_F(StateBehaviourTest, DelayIsDrawnOnceBetweenThreeAndNeedTime) {
    auto* delay = anim->AddBehaviour<DelaySetValue>("Run", 5.0f, "Dance");
    anim->Play("Run");
    Step();
    const float drawn = delay->myTimer.DurationTime;
    EXPECT_GE(drawn, 3);
    EXPECT_LE(drawn, 5);
    anim->Play("Idle");
    Step();
    anim->Play("Run");
    Step();
    // A new draw between 3 and 5 would hardly ever give the same number, so equality shows that
    // the first one was kept. The small timer value shows that the count itself did restart.
    EXPECT_FLOAT_EQ(delay->myTimer.DurationTime, drawn);
    EXPECT_LT(delay->myTimer.timer, 0.1f);
}

TEST_F(StateBehaviourTest, LeavingSetsTheBoolOnlyBareHanded) {
    anim->AddBehaviour<SetAnimValue>("Trapped", "Help", true);
    anim->Play("Trapped");
    Step();
    // The index must be set before leaving, as it is read on the way out. The nonzero case comes
    // first because "Help", once true, would stay true and hide a wrong result.
    anim->SetFloat("AttackIndex", 1);
    anim->Play("Idle");
    Step();
    EXPECT_FALSE(anim->GetBool("Help"));

    anim->Play("Trapped");
    Step();
    anim->SetFloat("AttackIndex", 0);
    anim->Play("Idle");
    Step();
    EXPECT_TRUE(anim->GetBool("Help"));
}

TEST_F(StateBehaviourTest, EachLeavingFlipsTheMirror) {
    anim->AddBehaviour<StateReverse>("Trapped");
    // Three rounds tell a flip from a plain set: the value has to go back to false on the second
    // leaving and to true again on the third.
    for (bool expected : {true, false, true}) {
        anim->Play("Trapped");
        Step();
        anim->Play("Idle");
        Step();
        EXPECT_EQ(anim->GetBool("Mirror"), expected);
    }
}

}  // namespace
