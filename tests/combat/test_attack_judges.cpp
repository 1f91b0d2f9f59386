// The attack judges: the killer's melee swing (reach, wedge, nearest target, cooldown, the
// stand-still and slow-down after a swing, homing of an AI killer), the riot shield's one
// absorbed blow, the shotgun's stun, and the choice of judge by weapon name.
#include <cmath>
#include <typeinfo>
#include <vector>

#include "CombatWorld.h"
#include "combat/hook/PlayerPirateAtk.h"
#include "combat/judges/PlayerGun.h"
#include "combat/judges/PlayerNormalAttack.h"
#include "combat/judges/PlayerShield.h"
#include "combat/props/VertigoBuff.h"

namespace {

// Keeps the events of an attack apart: the swing, the blow a shield takes, the catch and the shot.
// The listeners are bound to this object's address, so it must stay where it is after Listen.
struct HitLog {
    std::vector<HumanBase*> swungAt;
    std::vector<HumanBase*> damaged;
    std::vector<HumanBase*> caught;
    std::vector<HumanBase*> shots;
    void WillKill(HumanBase* v) { swungAt.push_back(v); }
    void Damage(HumanBase* v) { damaged.push_back(v); }
    void Caught(HumanBase*, HumanBase* v) { caught.push_back(v); }
    void Shot(HumanBase* s) { shots.push_back(s); }
    void Listen() {
        EventCenter::AddListener<HumanBase*>(GameEvents::WillKillPlayer, this, &HitLog::WillKill);
        EventCenter::AddListener<HumanBase*>(GameEvents::Damage, this, &HitLog::Damage);
        EventCenter::AddListener<HumanBase*, HumanBase*>(GameEvents::PlayerDead, this, &HitLog::Caught);
        EventCenter::AddListener<HumanBase*>(GameEvents::PlayEffect, this, &HitLog::Shot);
    }
};

// Yaw 0 is +z and grows towards +x: 29 degrees at 0.4 gives about (0.19, 0, 0.35).
engine::Vector3 AtYaw(float degrees, float distance) {
    const float r = degrees * 3.14159265f / 180.0f;
    return engine::Vector3{std::sin(r), 0, std::cos(r)} * distance;
}

// A killer at the origin facing +z with reach 0.5 and a 30 degree wedge, and one survivor.
class MeleeTest : public CombatWorld {
protected:
    void SetUp() override {
        killer = AddCharacter("Killer");
        victim = AddCharacter("Victim", {0, 0, 3});
        Step();  // models, and with them the judges, are made before the first frame
        Reveal(killer);
        // Reach and wedge are changed after the judge was made and still count, whereas the
        // cooldown is taken over when a judge is made and needs a new one.
        killer->p_Para.BaseAttackDistance = 0.5f;
        killer->p_Para.BaseAttackAngle = 30;
        Pin(killer);
        Pin(victim);
        log.Listen();
    }

    // Takes the character off the walkable surface: the crowd neither moves nor turns it, so
    // the geometry of a case stays as it was set up.
    static void Pin(HumanBase* h) { h->agent->SetEnabled(false); }

    void Place(HumanBase* h, engine::Vector3 at) {
        h->transform().SetPosition(at);
        if (h->agent) h->agent->Warp(at);
    }
    // Stands in for the vision cone: the judge picks from this list, and a character not in it is
    // not struck however near it is.
    void See(HumanBase* h) { killer->targets.emplace_back(h); }
    // The judge as the controllers run it: once per frame.
    void RunJudge(float seconds) {
        // Adding 0.5 rounds to the nearest frame; a product just under a whole number would
        // otherwise lose one. At the 60 frames per second assumed here, 0.5 s gives 30.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            killer->attackJudge->UpdateAttackJudge();
            Step();
        }
    }

    HumanBase* killer = nullptr;
    HumanBase* victim = nullptr;
    HitLog log;
};

TEST_F(MeleeTest, TheKillerModelGetsTheMeleeJudge) {
    ASSERT_NE(killer->attackJudge, nullptr);
    EXPECT_NE(dynamic_cast<PlayerNormalAttack*>(killer->attackJudge.get()), nullptr);
}

struct ReachCase {
    const char* name;
    float yawOffFacing;
    float distance;
    bool struck;
};

class ReachTest : public MeleeTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, StrikesOnlyWithinReachAndTheWedge) {
    Place(victim, AtYaw(GetParam().yawOffFacing, GetParam().distance));
    See(victim);
    // One update is enough for the swing, which is logged at once. The blow comes 0.2 s later, so
    // 0.3 s must pass before a catch can be seen, or ruled out in the cases that miss.
    killer->attackJudge->UpdateAttackJudge();
    EXPECT_EQ(log.swungAt.size(), GetParam().struck ? 1u : 0u);
    StepSeconds(0.3f);
    EXPECT_EQ(victim->IsDead, GetParam().struck);
}

// The wedge angle counts to each side: 29 degrees off the facing is struck and 31 is not. Reach is
// exclusive, 0.5 being already too far, and there is a lower limit as well, since at 0.05 the
// victim is not chosen.
INSTANTIATE_TEST_SUITE_P(Cases, ReachTest,
                         ::testing::Values(ReachCase{"InFront", 0, 0.4f, true},
                                           ReachCase{"InsideTheWedge", 29, 0.4f, true},
                                           ReachCase{"JustOutsideTheWedge", 31, 0.4f, false},
                                           ReachCase{"Behind", 180, 0.4f, false},
                                           ReachCase{"ExactlyAtReach", 0, 0.5f, false},
                                           ReachCase{"BeyondReach", 0, 0.8f, false},
                                           ReachCase{"TooCloseToBeChosen", 0, 0.05f, false}),
                         [](const ::testing::TestParamInfo<ReachCase>& p) { return p.param.name; });

TEST_F(MeleeTest, NeverStrikesWhatItDoesNotSee) {
    Place(victim, {0, 0, 0.4f});
    RunJudge(0.5f);
    EXPECT_TRUE(log.swungAt.empty());
    EXPECT_FALSE(victim->IsDead);
}

TEST_F(MeleeTest, ASurvivorNeverSwings) {
    // The killer keeps its melee judge and has a target in reach; only its type changes, so the
    // judge itself has to check who swings.
    killer->playerType = PlayerType::Human;
    Place(victim, {0, 0, 0.4f});
    See(victim);
    RunJudge(0.5f);
    EXPECT_TRUE(log.swungAt.empty());
}

TEST_F(MeleeTest, IsCleanHoldsTheSwing) {
    Place(victim, {0, 0, 0.4f});
    See(victim);
    killer->animControl->SetValue("IsClean", true);
    RunJudge(0.5f);
    EXPECT_TRUE(log.swungAt.empty());
    killer->animControl->SetValue("IsClean", false);
    RunJudge(0.1f);
    EXPECT_EQ(log.swungAt.size(), 1u);
}

TEST_F(MeleeTest, StrikesTheNearestLivingTarget) {
    HumanBase* nearer = AddCharacter("Nearer", {0, 0, 0.3f});
    HumanBase* fallen = AddCharacter("Fallen", {0, 0, 0.2f});
    Pin(nearer);
    Pin(fallen);
    Step();
    Place(victim, {0, 0, 0.45f});
    fallen->IsDead = true;
    // Seen in the order 0.45, 0.2 (fallen), 0.3: the right one is neither first in the list nor
    // the closest body, so both the distance and the check for the dead are needed.
    See(victim);
    See(fallen);
    See(nearer);
    killer->attackJudge->UpdateAttackJudge();
    ASSERT_EQ(log.swungAt.size(), 1u);
    EXPECT_EQ(log.swungAt[0], nearer);
}

// Swing at 0: caught at 0.2 s; the killer stands until 1.25 s, walks at 40 % until 2.45 s.
TEST_F(MeleeTest, AfterASwingTheKillerStandsThenWalksSlowly) {
    Place(victim, {0, 0, 0.4f});
    See(victim);
    killer->attackJudge->UpdateAttackJudge();
    ASSERT_EQ(log.swungAt.size(), 1u);
    EXPECT_TRUE(killer->IsStop);
    EXPECT_FLOAT_EQ(killer->speedMul, 0);
    EXPECT_FALSE(victim->IsDead);  // the blow lands 0.2 s after the swing
    // The checks at 0.25, 1.35, 2.25 and 2.55 s keep at least 0.05 s away from the changes at 0.2,
    // 1.25 and 2.45 s, so a frame more or less does not matter.
    StepSeconds(0.25f);
    EXPECT_TRUE(victim->IsDead);
    ASSERT_EQ(log.caught.size(), 1u);
    StepSeconds(1.1f);  // 1.35 s
    EXPECT_FALSE(killer->IsStop);
    EXPECT_FLOAT_EQ(killer->speedMul, PlayerNormalAttack::kDeadSpeedMul);
    StepSeconds(0.9f);  // 2.25 s
    EXPECT_FLOAT_EQ(killer->speedMul, PlayerNormalAttack::kDeadSpeedMul);
    StepSeconds(0.3f);  // 2.55 s
    EXPECT_FLOAT_EQ(killer->speedMul, 1);
}

TEST_F(MeleeTest, TheCooldownRunsOnMatchTime) {
    killer->p_Para.BaseAttackDeltaTime = 1.5f;
    // The judge takes its cooldown when it is made, so it is made again after the change.
    killer->ChangeAttackJudge("");
    Place(victim, {0, 0, 0.4f});
    // With 3 hit points the victim outlives the first blow and stays a target for the second; the
    // dead are passed over.
    victim->p_Para.Human_Health = 3;
    See(victim);
    RunJudge(0.1f);
    ASSERT_EQ(log.swungAt.size(), 1u);
    RunJudge(1.2f);
    EXPECT_EQ(log.swungAt.size(), 1u);
    // 1.3 s of match time have passed, 0.2 s short of the cooldown. The frozen second adds
    // nothing, and 0.4 s more makes 1.7 s, enough for the second swing.
    GameManager::Speed = 0;  // frozen: the cooldown stands still
    RunJudge(1.0f);
    EXPECT_EQ(log.swungAt.size(), 1u);
    GameManager::Speed = 1;
    RunJudge(0.4f);
    EXPECT_EQ(log.swungAt.size(), 2u);
}

TEST_F(MeleeTest, AnAIKillerHomesInOnWhatItSees) {
    // SetUp switched the agent off, and homing works by giving it a destination. The victim is
    // about 3.6 away, far out of reach, so no swing may come.
    killer->agent->SetEnabled(true);
    Place(victim, {2, 0, 3});
    See(victim);
    killer->attackJudge->UpdateAttackJudge();
    EXPECT_EQ(killer->agent->destination(), victim->Position());
    EXPECT_TRUE(log.swungAt.empty());
}

// ---- the riot shield ----

class ShieldTest : public MeleeTest {
protected:
    void SetUp() override {
        killer = AddCharacter("Killer");
        victim = AddCharacter("Victim", {0, 0, 0.4f}, {0, 0, -1});
        // Must be set before Step, which makes the judge from it. This set-up replaces the melee
        // one, so it repeats the parts it needs.
        GroupOf(victim)->attackMethod = "dun";
        Step();
        Reveal(killer);
        killer->p_Para.BaseAttackDeltaTime = 1.5f;
        killer->ChangeAttackJudge("");
        Pin(killer);
        Pin(victim);
        // The agents were active during Step and may have moved the two; this puts them back 0.4
        // apart.
        Place(killer, {});
        Place(victim, {0, 0, 0.4f});
        log.Listen();
        See(victim);
    }
};

TEST_F(ShieldTest, AbsorbsTheFirstBlowOnlyAndKeepsTheHitPoints) {
    ASSERT_NE(dynamic_cast<PlayerShield*>(victim->attackJudge.get()), nullptr);
    RunJudge(0.5f);
    ASSERT_EQ(log.swungAt.size(), 1u);
    EXPECT_FALSE(victim->IsDead);
    EXPECT_EQ(victim->p_Para.Human_Health, 1);
    ASSERT_EQ(log.damaged.size(), 1u);
    EXPECT_EQ(log.damaged[0], victim);
    EXPECT_EQ(static_cast<PlayerShield*>(victim->attackJudge.get())->size, 0);

    // This brings the total to 2 s: the second swing is due after 1.5 s and lands 0.2 s later.
    RunJudge(1.5f);  // the second blow lands
    EXPECT_EQ(log.swungAt.size(), 2u);
    EXPECT_TRUE(victim->IsDead);
}

// Caught (health 0) and rescued before the shield takes its one blow: it still saves.
TEST_F(ShieldTest, SavesARescuedSurvivorFromItsFirstBlow) {
    victim->p_Para.Human_Health = 1;
    victim->PlayerDead(victim);  // down from the start, then rescued
    victim->PlayerRebone();
    log.caught.clear();
    See(victim);
    RunJudge(0.5f);
    ASSERT_EQ(log.swungAt.size(), 1u);
    EXPECT_FALSE(victim->IsDead);
    EXPECT_TRUE(log.caught.empty());
    RunJudge(1.5f);  // the shield is spent: the next blow catches
    EXPECT_TRUE(victim->IsDead);
}

TEST_F(ShieldTest, IgnoresBlowsAtOthers) {
    HumanBase* other = AddCharacter("Other", {0.1f, 0, 0.35f});
    Pin(other);
    Step();
    // SetUp put the shield bearer in the list. With it gone, the blow goes to the other, about
    // 0.36 from the killer, while the bearer stands right beside.
    killer->targets.clear();
    See(other);
    RunJudge(0.5f);
    EXPECT_TRUE(other->IsDead);
    EXPECT_EQ(static_cast<PlayerShield*>(victim->attackJudge.get())->size, 1);
}

// ---- the shotgun ----

class GunTest : public MeleeTest {
protected:
    void SetUp() override {
        killer = AddCharacter("Killer", {0, 0, 1});
        // Faces +x with the killer at +z, so a quarter turn is needed before the shot.
        victim = AddCharacter("Gunner", {}, {1, 0, 0});
        GroupOf(victim)->attackMethod = "gun";
        Step();
        Reveal(killer);
        AddGameManager();
        log.Listen();
        gun = dynamic_cast<PlayerGun*>(victim->attackJudge.get());
    }
    void RunGun(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            gun->UpdateAttackJudge();
            Step();
        }
    }
    static bool Stunned(HumanBase* h) { return h->gameObject().GetComponentInChildren<VertigoBuff>() != nullptr; }
    PlayerGun* gun = nullptr;
};

TEST_F(GunTest, NeverFiresWhileTheKillerDoesNotSeeItsOwner) {
    ASSERT_NE(gun, nullptr);
    RunGun(1.0f);
    EXPECT_TRUE(log.shots.empty());
    EXPECT_FALSE(Stunned(killer));
}

TEST_F(GunTest, TurnsToTheKillerAndStunsItWhenItComesClose) {
    victim->BeDiscovered = true;
    RunGun(0.4f);  // the 0.2 s turn, then the shot
    ASSERT_EQ(log.shots.size(), 1u);
    EXPECT_EQ(log.shots[0], victim);
    EXPECT_TRUE(Stunned(killer));
    EXPECT_TRUE(killer->IsStop);
    // A dot product over 0.99 means within about 8 degrees of the killer's direction; it was 0
    // before the turn.
    EXPECT_GT(engine::Vector3::Dot(victim->transform().forward(), {0, 0, 1}), 0.99f);
    EXPECT_TRUE(AudioManager::Instance()->WasPlayed(PlayerGun::kFireSound));
    StepSeconds(2.2f);
    EXPECT_FALSE(killer->IsStop);
}

TEST_F(GunTest, ReloadsForFifteenSecondsOfMatchTime) {
    victim->BeDiscovered = true;
    RunGun(0.4f);
    ASSERT_EQ(log.shots.size(), 1u);
    // 14.4 s in all is still inside the 15 s reload. One more second makes 15.4 s, which leaves
    // room for the reload and the short turn.
    RunGun(14.0f);
    EXPECT_EQ(log.shots.size(), 1u);
    RunGun(1.0f);
    EXPECT_EQ(log.shots.size(), 2u);
}

TEST_F(GunTest, StaysOutOfRangeBeyondItsTriggerDistance) {
    // Discovered as in the firing test, but 1.6 away instead of 1, so distance is what holds the
    // shot.
    killer->transform().SetPosition({0, 0, 1.6f});
    victim->BeDiscovered = true;
    RunGun(0.5f);
    EXPECT_TRUE(log.shots.empty());
}

// ---- the choice ----

struct JudgeCase {
    const char* name;
    // A type_info cannot be copied, but it lives until the program ends, so the table can hold its
    // address.
    const std::type_info* type;
};

class JudgeChoiceTest : public MeleeTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(JudgeChoiceTest, PicksTheJudgeByWeaponName) {
    killer->p_Para.BaseAttackDeltaTime = 2.5f;
    std::unique_ptr<IPlayerAttackJudge> judge = MakeAttackJudge(GetParam().name, *killer);
    ASSERT_NE(judge, nullptr);
    const IPlayerAttackJudge& j = *judge;
    // typeid on a reference to a polymorphic class gives the type of the object itself. It must
    // match exactly, where a dynamic_cast would also accept a derived judge.
    EXPECT_EQ(typeid(j), *GetParam().type);
    EXPECT_EQ(judge->human, killer);
    EXPECT_TRUE(judge->AttackDeltaTimer.IsFinish);  // the first attack may come at once
}

INSTANTIATE_TEST_SUITE_P(Names, JudgeChoiceTest,
                         ::testing::Values(JudgeCase{"gun", &typeid(PlayerGun)}, JudgeCase{"dun", &typeid(PlayerShield)},
                                           JudgeCase{"hook", &typeid(PlayerPirateAtk)},
                                           JudgeCase{"axe", &typeid(PlayerNormalAttack)},
                                           JudgeCase{"", &typeid(PlayerNormalAttack)}),
                         [](const ::testing::TestParamInfo<JudgeCase>& p) {
                             return std::string(*p.param.name ? p.param.name : "empty");
                         });

TEST_F(MeleeTest, CooldownsComeFromTheWeaponOrTheOwner) {
    killer->p_Para.BaseAttackDeltaTime = 2.5f;
    EXPECT_FLOAT_EQ(MakeAttackJudge("axe", *killer)->AttackDeltaTimer.DurationTime, 2.5f);
    EXPECT_FLOAT_EQ(MakeAttackJudge("hook", *killer)->AttackDeltaTimer.DurationTime, 2.5f);
    // The gun brings its own 15 s and ignores the owner's 2.5 s, which the other two take over.
    EXPECT_FLOAT_EQ(MakeAttackJudge("gun", *killer)->AttackDeltaTimer.DurationTime, 15.0f);
}

}  // namespace
