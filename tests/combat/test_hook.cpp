// The hook thrower: when its skill charges and when it does not, the hook's flight (8 units
// out in 1 s and back in 1 s; an early return on contact over the time the rule gives), the
// thrower held still while the hook is out, a hooked survivor dragged to the thrower, and the
// chain laid out and taken in.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CombatWorld.h"
#include "combat/hook/ChainAxis.h"
#include "combat/hook/ChainRank.h"
#include "combat/hook/Hook.h"
#include "combat/hook/PlayerPirateAtk.h"
#include "combat/hook/Shooter.h"
#include "combat/RegisterAiAndCombatComponents.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderComponents.h"
#include "platform/navigation/NavAgent.h"

namespace {

// A hook killer at the origin facing +z; a survivor somewhere in front of it.
class HookTest : public CombatWorld {
protected:
    void SetUp() override {
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        RegisterAiAndCombatComponents();
        killer = AddCharacter("Killer");
        victim = AddCharacter("Victim", {0, 0, 2});
        Step();
        Reveal(killer);
        killer->ChangeAttackJudge("hook");
        killer->p_Para.BaseAttackDistance = 0.5f;
        killer->p_Para.BaseViewAngle = 60;
        killer->agent->SetEnabled(false);
        victim->agent->SetEnabled(false);
        judge = dynamic_cast<PlayerPirateAtk*>(killer->attackJudge.get());
    }

    void Place(HumanBase* h, engine::Vector3 at) { h->transform().SetPosition(at); }
    void See(HumanBase* h) { killer->targets.emplace_back(h); }
    // The judge as the controllers run it: once per frame while the killer may act.
    void RunJudge(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            if (!killer->IsStop) killer->attackJudge->UpdateAttackJudge();
            Step();
        }
    }
    Hook* RestHook() const { return judge->hook.Get(); }
    // The flying copy: the active Hook that is in flight.
    Hook* Flying() const {
        std::vector<Hook*> hooks;
        world.FindObjectsOfType(hooks);
        for (Hook* h : hooks)
            if (h->isAtking) return h;
        return nullptr;
    }
    // Throws along the killer's facing at once, as the judge does when a charge completes.
    void ThrowNow() {
        judge->UpdateAttackJudge();  // finds the hook at rest
        ASSERT_NE(RestHook(), nullptr);
        judge->LaunchSkill(*RestHook(), PlayerPirateAtk::kHookLength, killer->transform().forward(),
                           PlayerPirateAtk::kAttackDuration);
        killer->SetSpeedMul(0);
        killer->SetStop(true);
    }

    HumanBase* killer = nullptr;
    HumanBase* victim = nullptr;
    PlayerPirateAtk* judge = nullptr;
};

TEST_F(HookTest, TheHookModelGetsTheHookJudgeWithItsWeaponRig) {
    ASSERT_NE(judge, nullptr);
    RunJudge(0.1f);
    ASSERT_NE(RestHook(), nullptr);
    EXPECT_NE(RestHook()->shooter, nullptr);
    EXPECT_TRUE(RestHook()->gameObject().activeInHierarchy());
}

// The rig is built with the judge, not at its first check in the middle of play (a spawn
// there allocated during a running match); it stays hidden until that check shows it.
TEST_F(HookTest, TheWeaponRigIsBuiltWithTheJudgeAndShownAtItsFirstCheck) {
    ASSERT_NE(judge, nullptr);
    Hook* atRest = RestHook();
    ASSERT_NE(atRest, nullptr) << "made with the judge";
    EXPECT_FALSE(atRest->gameObject().activeInHierarchy());
    EXPECT_NE(judge->frontSight.Get(), nullptr) << "the aiming marker too";
    const std::size_t objects = world.objects().size();
    judge->UpdateAttackJudge();
    EXPECT_EQ(RestHook(), atRest);
    EXPECT_TRUE(atRest->gameObject().activeInHierarchy());
    EXPECT_EQ(world.objects().size(), objects) << "the first check spawns nothing";
}

struct ChargeCase {
    const char* what;
    engine::Vector3 at;
    bool charges;
};

class HookCharge : public HookTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(HookCharge, ChargesOnlyOnANearSurvivorInFront) {
    Place(victim, GetParam().at);
    See(victim);
    RunJudge(0.5f);
    EXPECT_EQ(judge->charging(), GetParam().charges);
    RunJudge(1.2f);
    EXPECT_EQ(Flying() != nullptr, GetParam().charges);
}

INSTANTIATE_TEST_SUITE_P(Hook, HookCharge,
                         ::testing::Values(ChargeCase{"NearInFront", {0, 0, 2}, true},
                                           ChargeCase{"NearButBeside", {2, 0, 0.3f}, false},
                                           ChargeCase{"InFrontButFar", {0, 0, 2.6f}, false}),
                         [](const ::testing::TestParamInfo<ChargeCase>& p) { return p.param.what; });

TEST_F(HookTest, ATargetLeavingTheRadiusResetsTheCharge) {
    See(victim);
    RunJudge(1.0f);
    ASSERT_TRUE(judge->charging());
    Place(victim, {0, 0, 3});
    RunJudge(0.1f);
    EXPECT_FALSE(judge->charging());
    Place(victim, {0, 0, 2});
    RunJudge(1.3f);  // a fresh charge: not thrown yet
    EXPECT_EQ(Flying(), nullptr);
    RunJudge(0.4f);
    EXPECT_NE(Flying(), nullptr);
}

TEST_F(HookTest, AHookThatTouchesNothingFliesEightUnitsOutInASecondAndBackInAnother) {
    Place(victim, {5, 0, 0});  // out of the way
    ThrowNow();
    Hook* flying = Flying();
    ASSERT_NE(flying, nullptr);
    EXPECT_FALSE(RestHook()->gameObject().activeSelf());
    const engine::Vector3 start = flying->initPos;
    StepSeconds(1.0f);
    EXPECT_NEAR(engine::Vector3::Distance(flying->transform().position(), start), 8 - Hook::kLaunchAhead, 0.15f);
    EXPECT_TRUE(killer->IsStop);  // the thrower stands still while the hook is out
    StepSeconds(0.9f);
    EXPECT_TRUE(killer->IsStop);
    StepSeconds(0.15f);
    EXPECT_FALSE(killer->IsStop);
    EXPECT_FLOAT_EQ(killer->speedMul, 1);
    EXPECT_TRUE(RestHook()->gameObject().activeSelf());
    EXPECT_EQ(Flying(), nullptr);
}

struct WallCase {
    const char* what;
    float wallAt;        // along the flight from initPos, where the hook meets the wall
    float returnTime;    // the way back takes this long
};

class HookWall : public HookTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(HookWall, AContactReturnsOverTheLegTimesTheWayBackOverTheWayLeft) {
    Place(victim, {5, 0, 0});
    ThrowNow();
    Hook* flying = Flying();
    ASSERT_NE(flying, nullptr);
    // A wall whose near face stands where the hook's sphere (0.15) meets it at `wallAt`.
    const engine::Vector3 start = flying->initPos;
    AddWall({0, 1, start.z + GetParam().wallAt + 0.15f + 0.05f}, {4, 2, 0.1f});
    int frames = 0;
    while (!flying->returning() && frames++ < 120) Step();
    ASSERT_TRUE(flying->returning());
    const engine::Vector3 at = flying->transform().position();
    EXPECT_NEAR(at.z - start.z, GetParam().wallAt, 0.2f);
    // The rule at the point of contact (the physics steps 50 times a second).
    const float back = engine::Vector3::Distance(at, flying->initPos);
    const float left = engine::Vector3::Distance(at, flying->endPos);
    const float expected = flying->moveDurTime * back / left;
    EXPECT_NEAR(expected, GetParam().returnTime, 0.15f * GetParam().returnTime);
    StepSeconds(expected - 0.1f);
    EXPECT_TRUE(killer->IsStop);
    StepSeconds(0.2f);
    EXPECT_FALSE(killer->IsStop);
    EXPECT_NEAR(engine::Vector3::Distance(RestHook()->transform().position(), killer->Position()), 1.1f, 0.2f);
}

// Over the flight of 7.8 units (from 0.2 ahead of the hook to 8 ahead): halfway the return
// takes 1 s x 3.9 / 3.9; at three quarters 1 s x 5.85 / 1.95 = 3 s.
INSTANTIATE_TEST_SUITE_P(Hook, HookWall,
                         ::testing::Values(WallCase{"Halfway", 3.9f, 1.0f}, WallCase{"ThreeQuarters", 5.85f, 3.0f}),
                         [](const ::testing::TestParamInfo<WallCase>& p) { return p.param.what; });

TEST_F(HookTest, AHookedSurvivorIsDraggedToTheThrower) {
    Place(victim, {0, 0, 4});
    ThrowNow();
    ASSERT_NE(Flying(), nullptr);
    StepSeconds(0.5f);
    EXPECT_EQ(Flying()->curTarget.Get(), victim);
    StepSeconds(2.5f);
    EXPECT_FALSE(killer->IsStop);
    const engine::Vector3 offset = victim->Position() - killer->Position();
    EXPECT_LT(std::hypot(offset.x, offset.z), 1.0f);
    EXPECT_NEAR(victim->Position().y, 0, 1e-3f);  // moved along the floor, its height kept
}

TEST_F(HookTest, TouchingTheThrowerCatchesNothing) {
    Place(victim, {5, 0, 0});
    ThrowNow();
    Hook* flying = Flying();
    ASSERT_NE(flying, nullptr);
    flying->OnTriggerEnter(*killer->coll);
    EXPECT_EQ(flying->curTarget.Get(), nullptr);
    EXPECT_TRUE(flying->returning());
}

// A survivor the hook touches behind a wall (a wall and the survivor met in one physics
// step) is not caught: a catch needs a clear line from where the throw started.
TEST_F(HookTest, ASurvivorBehindAWallIsNotCaught) {
    Place(victim, {0, 0, 3});
    ThrowNow();
    Hook* flying = Flying();
    ASSERT_NE(flying, nullptr);
    AddWall({0, 1, 2.2f}, {4, 2, 0.1f});
    Step();
    std::vector<std::string> lines;
    engine::log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    flying->OnTriggerEnter(*victim->coll);
    engine::log::SetSink(nullptr);
    EXPECT_EQ(flying->curTarget.Get(), nullptr);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "钩子被墙挡住: Victim"), 1);
    EXPECT_TRUE(flying->returning());
}

// The thrower stands still for the whole flight, even when the crowd would push it away
// from the survivor dragged onto it.
TEST_F(HookTest, TheThrowerIsNotPushedByTheSurvivorDraggedOntoIt) {
    killer->agent->radius = 0.6f;
    victim->agent->radius = 0.6f;
    killer->agent->SetEnabled(true);
    victim->agent->SetEnabled(true);
    Place(victim, {0, 0, 3});
    Step();
    const engine::Vector3 at = killer->Position();
    ThrowNow();
    ASSERT_NE(Flying(), nullptr);
    float most = 0;
    for (int i = 0; i < 150; ++i) {
        Step();
        if (!killer->IsStop) break;  // back: the crowd may part the two again
        most = std::max(most, engine::Vector3::Distance(killer->Position(), at));
    }
    EXPECT_FALSE(killer->IsStop);
    EXPECT_LT(engine::Vector3::Distance(victim->Position(), killer->Position()), 1.2f);  // it was dragged
    EXPECT_LT(most, 0.01f);
}

// The flying copy comes from the pool under no weapon and is handed its shooter: no "Error".
// The throw's end sets the thrower's bool "ExitMotion" (a trigger of that name does not exist).
TEST_F(HookTest, AThrowLogsNoErrorAndEndsItsMotionThroughTheBool) {
    std::vector<std::string> lines;
    engine::log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    Place(victim, {5, 0, 0});
    ThrowNow();
    StepSeconds(2.2f);
    engine::log::SetSink(nullptr);
    ASSERT_EQ(Flying(), nullptr);
    for (const std::string& line : lines) {
        EXPECT_NE(line, "Error");
        EXPECT_EQ(line.find("ExitMotion"), std::string::npos) << line;
    }
    EXPECT_TRUE(killer->animControl->Anim()->GetBool("ExitMotion"));
}

TEST_F(HookTest, AHookWithoutAShooterLogsErrorAtItsFirstFrame) {
    std::vector<std::string> lines;
    engine::log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    world.Instantiate(Hook::kTemplate, nullptr, {3, 0, 3});
    Step();
    engine::log::SetSink(nullptr);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error"), 1);
}

TEST_F(HookTest, TheChainGrowsWithTheFlightAndIsTakenInOnTheWayBack) {
    Place(victim, {5, 0, 0});
    ThrowNow();
    Shooter* shooter = RestHook()->shooter;
    ASSERT_NE(shooter, nullptr);
    StepSeconds(0.5f);
    const std::size_t halfway = shooter->chainList.size();
    ASSERT_GT(shooter->chainLength, 0);
    EXPECT_NEAR(static_cast<float>(halfway), shooter->LengthJudge() / shooter->chainLength + 1, 1.5f);
    StepSeconds(0.5f);
    const std::size_t out = shooter->chainList.size();
    EXPECT_GT(out, halfway);
    StepSeconds(0.6f);
    EXPECT_LT(shooter->chainList.size(), out);
    // Each link lies along the chain, from the weapon towards the hook.
    for (const auto& link : shooter->chainList) {
        const engine::Vector3 along = link->transform().rotation() * engine::Vector3{1, 0, 0};
        EXPECT_GT(engine::Vector3::Dot(along, shooter->ChainDir()), 0.99f);
    }
    StepSeconds(0.6f);
    EXPECT_TRUE(shooter->chainList.empty());
    EXPECT_FALSE(shooter->isInit);
}

TEST(ChainAxis, TurnsTheLocalXAxisOntoTheDirection) {
    for (engine::Vector3 d : {engine::Vector3{1, 0, 0}, engine::Vector3{0, 0, 1}, engine::Vector3{-0.6f, 0, 0.8f}}) {
        const engine::Vector3 x = ChainAxis::XAlong(d) * engine::Vector3{1, 0, 0};
        EXPECT_NEAR(engine::Vector3::Dot(x, d), 1, 1e-4f);
    }
}

}  // namespace
