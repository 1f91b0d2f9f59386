// The props in real matches: a second use within the cooldown does nothing; stock is spent
// only through the prop button; the boost's speed; the shield absorbs exactly one blow; a
// cloaked player is not seen for the cloak's time and seen after it; a trap holds the first
// survivor and puts it on the AI killer's list; the radar shows every survivor to an AI killer
// for 3 s after its 1 s scan; a stun holds the killer for its match time.
#include <algorithm>
#include <functional>
#include <memory>

#include "ScenarioFixture.h"
#include "support/TestMaps.h"
#include "combat/audio/AudioManager.h"
#include "combat/judges/HumanSheid.h"
#include "combat/props/PropUI.h"
#include "combat/props/PropsManager.h"
#include "combat/props/PropTargets.h"
#include "combat/props/Radar.h"
#include "combat/props/ShaderSpeedControl.h"
#include "combat/props/Shield.h"
#include "combat/props/Trap.h"
#include "combat/props/VertigoBuff.h"
#include "combat/vision/FieldOfView.h"
#include "foundation/settings/KeyCatalogue.h"
#include "progression/models/ModelObjects.h"
#include "progression/models/ModelsGroup.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"

namespace {

// The AI killer AI1 (the first killer model: the melee swing) in the middle of a hall; the
// player below it, other survivors about.
constexpr const char* kHall =
    "name: Props\nkiller: yes\nside: ai\nkiller-model: 0\nshow-time: 0.05\ndoor A: a\nmap:\n"
    "###############\n"
    "#.a...........#\n"
    "#......&......#\n"
    "#......@......#\n"
    "#.............#\n"
    "#..&.......&..#\n"
    "#.............#\n"
    "#######A#######\n";

class Props : public ScenarioTest {
protected:
    // Past the reveal: the killer AI1 chosen, morphed and its cone up, the match running.
    static ::testing::AssertionResult IntoPlay(ScenarioMatch& m, HumanBase*& killer) {
        m.Tap();
        if (!m.RunUntil([] { return ZombieShowTimer::HasZombie; }, 2)) return ::testing::AssertionFailure() << "no reveal";
        killer = ZombieShowTimer::ZombiePlayer;
        if (!m.RunUntil([&] { return killer->IsZombie(); }, 3)) return ::testing::AssertionFailure() << "no morph";
        if (!m.RunUntil([&] { return GameManager::Speed > 0.5f && m.reveal().fieldView->isActiveAndEnabled(); }, 6))
            return ::testing::AssertionFailure() << "no cone";
        return ::testing::AssertionSuccess();
    }
    static PropsManager& Manager() { return *PropsManager::Instance(); }
    static int Uses(ScenarioMatch& m, const char* who, const char* kind) {
        int n = 0;
        for (const MatchEvent& e : m.timeline().events())
            n += e.kind == MatchEventKind::PropUse && std::string(e.subject) == who && std::string(e.other) == kind;
        return n;
    }
    // Stands `who` `distance` in front of `killer`.
    static void InFrontOf(HumanBase* killer, HumanBase* who, float distance) {
        const engine::Vector3 at = killer->Position() + killer->transform().forward() * distance;
        who->transform().SetPosition(at);
    }
    // The hall's match with `seed`, into play: the player and the AI killer.
    ::testing::AssertionResult InHall(std::uint32_t seed) {
        match = std::make_unique<ScenarioMatch>(seed);
        if (auto loaded = match->LoadMap(kHall); !loaded) return loaded;
        player = PlayerControl::Instance;
        return IntoPlay(*match, killer);
    }
    // Runs with the player held `distance` in front of the killer until `done` (at most `seconds`).
    bool HeldInFront(float distance, const std::function<bool()>& done, float seconds) {
        return match->RunUntil([&] {
            InFrontOf(killer, player, distance);
            return done();
        }, seconds);
    }

    std::unique_ptr<ScenarioMatch> match;
    HumanBase* killer = nullptr;
    HumanBase* player = nullptr;
};

TEST_F(Props, TheBoostAddsItsSpeedForTwoSecondsAndASecondUseWithinTheCooldownDoesNothing) {
    ScenarioMatch m(1);
    ASSERT_TRUE(m.LoadMap(testmaps::kAlone));
    m.Tap();
    m.RunFrames(5);
    HumanBase* me = PlayerControl::Instance;
    const float base = me->SideSpeed();
    ASSERT_TRUE(Manager().UseProp(me, PropType::Epinephrine));
    EXPECT_NEAR(me->SideSpeed(), base + 0.7f, 1e-4f);
    m.RunFrames(60);  // 1 s
    EXPECT_FALSE(Manager().UseProp(me, PropType::Epinephrine));
    EXPECT_NEAR(me->SideSpeed(), base + 0.7f, 1e-4f);
    m.RunFrames(65);  // past 2 s
    EXPECT_NEAR(me->SideSpeed(), base, 1e-4f);
    EXPECT_FALSE(Manager().PropReadyJudge(me, PropType::Epinephrine));
    m.RunFrames(6 * 60);  // past 8 s from the use
    EXPECT_TRUE(Manager().PropReadyJudge(me, PropType::Epinephrine));
    EXPECT_TRUE(Manager().UseProp(me, PropType::Epinephrine));
    EXPECT_EQ(Uses(m, "Player", "Epinephrine"), 2);
}

// Every character's model carries the speed trail: it runs from the start, writes the trail
// to the model's materials while the character moves, and the end of a boost closes it.
TEST_F(Props, TheSpeedTrailFollowsTheModelUntilABoostEnds) {
    ASSERT_TRUE(InHall(2));
    ScenarioMatch& m = *match;
    for (const char* name : {"Player", "AI1", "AI2"}) {
        EXPECT_NE(m.Character(name)->gameObject().GetComponentInChildren<ShaderSpeedControl>(), nullptr) << name;
    }
    auto* trail = player->gameObject().GetComponentInChildren<ShaderSpeedControl>();
    ASSERT_NE(trail, nullptr);
    ASSERT_FALSE(trail->allMats.empty());
    player->SetStop(true);
    for (int i = 0; i < 10; ++i) {
        player->transform().SetPosition(player->Position() + engine::Vector3{0.05f, 0, 0});
        m.RunFrames(1);
    }
    EXPECT_FLOAT_EQ(trail->allMats.front()->GetFloat("_Range"), ShaderSpeedControl::kMaxRange);
    EXPECT_GT(trail->allMats.front()->GetVector("forwaddDir").x, 0.5f);
    ASSERT_TRUE(Manager().UseProp(player, PropType::Epinephrine));
    EXPECT_TRUE(trail->enabled());
    m.RunFrames(2 * 60 + 10);
    EXPECT_FALSE(trail->enabled());
    EXPECT_FLOAT_EQ(trail->allMats.front()->GetFloat("_Range"), 0);  // no smear left standing
}

TEST_F(Props, StockIsSpentOnlyThroughTheButton) {
    ScenarioMatch m(2);
    ASSERT_TRUE(m.LoadMap(testmaps::kAlone));
    m.Tap();
    m.RunFrames(5);
    HumanBase* me = PlayerControl::Instance;
    PropsManager::SetPropNum(PropType::Epinephrine, 2);
    PropsManager::SetPropNum(PropType::Shield, 1);
    // The developer's keyboard shortcut and a direct use spend nothing.
    DebugSettings::OpenDebug.SetValue(true);
    engine::Input::BeginFrame();
    engine::Input::KeyDown(engine::Key::Space);
    m.world.Step(HeadlessMatch::kFrame);
    DebugSettings::OpenDebug.SetValue(false);
    EXPECT_EQ(Uses(m, "Player", "Epinephrine"), 1);
    EXPECT_EQ(PropsManager::PropNum(PropType::Epinephrine), 2);
    // Through the button: one unit, and not again while the prop cools down.
    EXPECT_TRUE(PropUI::SpendAndUse(me, PropType::Shield));
    EXPECT_EQ(PropsManager::PropNum(PropType::Shield), 0);
    EXPECT_FALSE(PropUI::SpendAndUse(me, PropType::Epinephrine));  // cooling down
    EXPECT_EQ(PropsManager::PropNum(PropType::Epinephrine), 2);
    m.RunFrames(9 * 60);
    EXPECT_FALSE(PropUI::SpendAndUse(me, PropType::Shield));  // none left
    EXPECT_TRUE(PropUI::SpendAndUse(me, PropType::Epinephrine));
    EXPECT_EQ(PropsManager::PropNum(PropType::Epinephrine), 1);
}

// The space bar is a developer's key: in a player's match it makes no AI killer set a trap.
TEST_F(Props, TheSpaceBarSetsNoTrapOutsideTheDeveloperMode) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer mode" : "a player's match");
        ScenarioMatch m(1);
        ForcePlayerSide(false);
        ASSERT_TRUE(m.LoadLevel(2));
        m.Tap();
        ASSERT_TRUE(m.RunUntil([] { return ZombieShowTimer::HasZombie && GameManager::Speed > 0; }, 10));
        m.RunFrames(5);
        const HumanBase* theKiller = ZombieShowTimer::ZombiePlayer;
        ASSERT_NE(theKiller, nullptr);
        DebugSettings::OpenDebug.SetValue(developer);
        engine::Input::BeginFrame();
        engine::Input::KeyDown(engine::Key::Space);
        m.world.Step(HeadlessMatch::kFrame);
        DebugSettings::OpenDebug.SetValue(false);
        EXPECT_EQ(Uses(m, theKiller->gameObject().name.c_str(), "SetTrap"), developer ? 1 : 0);
    }
}

struct ShieldCase {
    const char* what;
    float waitFirst;    // seconds the player keeps out of reach after raising the shield
    int absorbed;       // blows the shield takes before one catches
    bool rescuedFirst;  // caught and rescued before raising it (its health was spent)
};

class ShieldBlows : public Props, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldBlows, AShieldAbsorbsOneBlowWithinItsTimeAndNoneAfter) {
    ASSERT_TRUE(InHall(3));
    ScenarioMatch& m = *match;
    if (GetParam().rescuedFirst) {
        player->PlayerDead(player);  // as one down from the start: no defeat follows
        player->PlayerRebone();
    }
    ASSERT_TRUE(Manager().UseProp(player, PropType::Shield));
    auto* shield = dynamic_cast<Shield*>(Manager().Find(player, PropType::Shield));
    ASSERT_NE(shield, nullptr);
    EXPECT_NE(shield->shieldIns.Get(), nullptr);
    if (GetParam().waitFirst > 0) {
        player->transform().SetPosition(killer->Position() - killer->transform().forward() * 4);
        player->SetStop(true);
        m.RunFrames(static_cast<int>(GetParam().waitFirst * 60));
        player->SetStop(false);
    }
    if (GetParam().absorbed > 0) {
        ASSERT_TRUE(HeldInFront(0.5f, [&] { return m.Events(MatchEventKind::ShieldAbsorb) > 0; }, 2));
        m.RunFrames(20);
        EXPECT_FALSE(player->IsDead);
    }
    EXPECT_FALSE(shield->isDurTime);  // burst at its blow, or over
    EXPECT_EQ(shield->shieldIns.Get(), nullptr);
    // The next blow catches, still within the shield's 4 s when it absorbed one.
    ASSERT_TRUE(HeldInFront(0.5f, [&] { return player->IsDead; }, 3));
    EXPECT_EQ(m.Events(MatchEventKind::ShieldAbsorb), GetParam().absorbed);
}

INSTANTIATE_TEST_SUITE_P(Props, ShieldBlows,
                         ::testing::Values(ShieldCase{"BlowWithinItsTime", 0, 1, false},
                                           ShieldCase{"BlowAfterItsTime", 4.2f, 0, false},
                                           ShieldCase{"BlowAfterARescue", 0, 1, true}),
                         [](const ::testing::TestParamInfo<ShieldCase>& p) { return p.param.what; });

TEST_F(Props, ACloakedPlayerIsUnseenForTheCloaksTimeAndSeenAfterIt) {
    ASSERT_TRUE(InHall(5));
    ScenarioMatch& m = *match;
    ASSERT_TRUE(Manager().UseProp(player, PropType::InvisibleCloak));
    EXPECT_TRUE(player->IsYinShen);
    // Stands 2 units in front of the killer (in its cone, out of its reach), held there: off
    // the killer's list the whole time.
    bool listed = false;
    for (int i = 0; i < 3 * 60 + 45; ++i) {
        InFrontOf(killer, player, 2);
        killer->SetStop(true);
        m.RunFrames(1);
        listed = listed || PropTargets::Contains(*killer, *player);
    }
    EXPECT_FALSE(listed);
    m.RunFrames(30);  // past the 4 s
    EXPECT_FALSE(player->IsYinShen);
    EXPECT_TRUE(HeldInFront(2, [&] { return PropTargets::Contains(*killer, *player); }, 1));
}

TEST_F(Props, ATrapHoldsTheFirstSurvivorAndPutsItOnTheAIKillersList) {
    ASSERT_TRUE(InHall(6));
    ScenarioMatch& m = *match;
    ASSERT_TRUE(Manager().UseProp(killer, PropType::SetTrap));
    EXPECT_FALSE(Manager().UseProp(killer, PropType::SetTrap));  // one at a time: the cooldown
    Trap* trap = m.world.FindObjectOfType<Trap>();
    ASSERT_NE(trap, nullptr);
    const engine::Vector3 trapAt = trap->transform().position();
    // The killer is sent far away and kept there; the player walks into the trap.
    killer->transform().SetPosition({-2, 0, -5});
    killer->SetStop(true);
    m.RunFrames(5);
    EXPECT_FALSE(trap->holding());  // its own master does not spring it
    player->transform().SetPosition(trapAt);
    ASSERT_TRUE(m.RunUntil([&] { return trap->holding(); }, 1));
    EXPECT_EQ(m.Events(MatchEventKind::TrapHold), 1);
    EXPECT_FLOAT_EQ(player->speedMul, 0);
    m.RunFrames(5);
    EXPECT_TRUE(PropTargets::Contains(*killer, *player));
    // An AI survivor stepping in now is not caught: the trap holds one.
    HumanBase* other = m.Character("AI2");
    other->transform().SetPosition(trapAt);
    m.RunFrames(5);
    EXPECT_EQ(m.Events(MatchEventKind::TrapHold), 1);
    ASSERT_TRUE(m.RunUntil([&] { return m.Events(MatchEventKind::TrapRelease) > 0; }, 3.2f));
    EXPECT_GT(m.TimeOf(MatchEventKind::TrapRelease) - m.TimeOf(MatchEventKind::TrapHold), 2.9f);
    EXPECT_FLOAT_EQ(player->speedMul, 1);
    m.RunFrames(1);
    EXPECT_FALSE(PropTargets::Contains(*killer, *player) && !player->BeDiscovered);
    EXPECT_EQ(m.world.FindObjectOfType<Trap>(), nullptr);
}

TEST_F(Props, TheRadarShowsEverySurvivorToAnAIKillerForThreeSecondsAfterItsScan) {
    ASSERT_TRUE(InHall(7));
    ScenarioMatch& m = *match;
    killer->SetStop(true);
    killer->transform().SetRotation(engine::Quaternion::LookRotation({-1, 0, 0}));  // facing the wall
    ASSERT_TRUE(Manager().UseProp(killer, PropType::Radar));
    auto* radar = dynamic_cast<Radar*>(Manager().Find(killer, PropType::Radar));
    ASSERT_NE(radar, nullptr);
    EXPECT_TRUE(radar->scanning());
    m.RunFrames(50);
    EXPECT_FALSE(radar->isDurTime);
    m.RunFrames(15);  // the 1 s scan is over
    EXPECT_TRUE(radar->isDurTime);
    // Everyone still in play is put on the list every frame (the cone takes off, at each of
    // its searches, those it does not see); one the killer catches meanwhile goes off it.
    auto everyoneListed = [&] {
        for (const char* name : {"Player", "AI2", "AI3"})
            if (HumanBase* h = m.Character(name); !h->IsDead && !PropTargets::Contains(*killer, *h)) return false;
        return true;
    };
    int listedFrames = 0;
    const int frames = 3 * 60 - 20;
    for (int i = 0; i < frames; ++i) {
        m.RunFrames(1);
        listedFrames += everyoneListed();
    }
    EXPECT_GT(listedFrames, frames * 3 / 4);
    m.RunFrames(25);
    EXPECT_FALSE(radar->isDurTime);
    // After it only those the cone sees stay.
    for (const char* name : {"Player", "AI2", "AI3"}) {
        HumanBase* h = m.Character(name);
        EXPECT_EQ(PropTargets::Contains(*killer, *h), h->BeDiscovered && !h->IsDead) << name;
    }
    // Its cooldown started at the press: ready 8 s after it.
    EXPECT_FALSE(Manager().PropReadyJudge(killer, PropType::Radar));
    m.RunFrames(4 * 60);
    EXPECT_TRUE(Manager().PropReadyJudge(killer, PropType::Radar));
}

// A survivor caught while the cone saw it keeps its "seen" mark; the radar must not list it,
// nor keep it listed when it ends: a list of the caught alone keeps an AI killer chasing
// nobody, and it never scans again.
TEST_F(Props, TheRadarListsNoCaughtSurvivorAndLeavesNoneListedWhenItEnds) {
    ASSERT_TRUE(InHall(7));
    ScenarioMatch& m = *match;
    killer->SetStop(true);
    killer->transform().SetRotation(engine::Quaternion::LookRotation({-1, 0, 0}));  // facing the wall
    HumanBase* caught = m.Character("AI2");
    caught->PlayerDead(killer);
    caught->BeDiscovered = true;
    ASSERT_TRUE(Manager().UseProp(killer, PropType::Radar));
    bool listed = false;
    for (int i = 0; i < 5 * 60; ++i) {
        m.RunFrames(1);
        listed = listed || PropTargets::Contains(*killer, *caught);
    }
    EXPECT_FALSE(listed);
    for (const engine::Handle<HumanBase>& h : killer->targets) {
        ASSERT_NE(h.Get(), nullptr);
        EXPECT_FALSE(h->IsDead) << h->gameObject().name;
    }
}

TEST_F(Props, ASurvivorCaughtInATrapIsNotPutBackOnTheList) {
    ASSERT_TRUE(InHall(6));
    ScenarioMatch& m = *match;
    ASSERT_TRUE(Manager().UseProp(killer, PropType::SetTrap));
    Trap* trap = m.world.FindObjectOfType<Trap>();
    ASSERT_NE(trap, nullptr);
    killer->transform().SetPosition({-2, 0, -5});
    killer->SetStop(true);
    HumanBase* held = m.Character("AI2");
    held->transform().SetPosition(trap->transform().position());
    ASSERT_TRUE(m.RunUntil([&] { return trap->holding(); }, 1));
    m.RunFrames(2);
    ASSERT_TRUE(PropTargets::Contains(*killer, *held));
    held->PlayerDead(killer);
    m.RunFrames(10);
    EXPECT_FALSE(PropTargets::Contains(*killer, *held));
}

TEST_F(Props, AStunHoldsTheKillerForItsMatchTime) {
    ASSERT_TRUE(InHall(8));
    ScenarioMatch& m = *match;
    GameManager::Instance()->XuanYun(killer, 2);
    m.RunFrames(2);
    EXPECT_TRUE(killer->IsStop);
    EXPECT_EQ(m.Events(MatchEventKind::Stun), 1);
    GameManager::Speed = 0.5f;  // a slowed match: 2 s of match time take 4 s
    m.RunFrames(3 * 60);
    EXPECT_TRUE(killer->IsStop);
    m.RunFrames(65);
    EXPECT_FALSE(killer->IsStop);
}

// The circling stars go back to the pool when a stun ends: the next stun takes the same copy
// and starts over on it (held again, recorded again), instead of spawning one in play.
TEST_F(Props, ASecondStunTakesTheFirstStunsStarsBackFromThePool) {
    ASSERT_TRUE(InHall(8));
    ScenarioMatch& m = *match;
    auto stars = [&] {
        auto* buff = killer->gameObject().GetComponentInChildren<VertigoBuff>();
        return buff ? buff->gameObject().Id() : engine::HandleId{};
    };
    GameManager::Instance()->XuanYun(killer, 1);
    m.RunFrames(2);
    const engine::HandleId first = stars();
    ASSERT_NE(first.index, 0u);
    m.RunFrames(70);
    EXPECT_FALSE(killer->IsStop);
    EXPECT_EQ(stars().index, 0u) << "the stars are put away with the stun";
    GameManager::Instance()->XuanYun(killer, 1);
    m.RunFrames(2);
    EXPECT_TRUE(killer->IsStop);
    EXPECT_EQ(stars(), first);
    EXPECT_EQ(m.Events(MatchEventKind::Stun), 2);
    m.RunFrames(70);
    EXPECT_FALSE(killer->IsStop);
}

TEST_F(Props, InterruptingAKindNeverUsedChangesNothing) {
    ScenarioMatch m(9);
    ASSERT_TRUE(m.LoadMap(testmaps::kAlone));
    m.Tap();
    m.RunFrames(2);
    HumanBase* me = PlayerControl::Instance;
    const float base = me->SideSpeed();
    Manager().BreakDur(me, PropType::Epinephrine);
    EXPECT_FALSE(Manager().PropExist(me, PropType::Epinephrine));
    Manager().UseProp(me, PropType::Epinephrine);
    Manager().BreakDur(me, PropType::Epinephrine);
    Manager().BreakDur(me, PropType::Epinephrine);  // a second interruption undoes nothing more
    EXPECT_NEAR(me->SideSpeed(), base, 1e-4f);
}

}  // namespace

namespace {

// Survivors in the riot-shield model and the player as the chainsaw killer: the shield the
// survivor carries breaks on the blow it absorbs, with its sound and the chainsaw's.
class RiotShieldModel : public ScenarioTest {};

constexpr int kRiotShieldModel = 2;  // the survivors' third model carries the riot shield

TEST_F(RiotShieldModel, BreaksWithItsSoundsOnTheBlowItAbsorbs) {
    ScenarioMatch m(12);
    engine::Preferences().SetInt(PrefKeys::KillerIndex.name, 1);  // the player's killer: the chainsaw
    ASSERT_TRUE(m.LoadMap("name: Riot\nkiller: yes\nside: player\nkiller-model: 1\nai-models: 2 2 2 2\n"
                          "show-time: 0.05\ndoor A: a\nmap:\n"
                          "###########\n"
                          "#.a.......#\n"
                          "#....@....#\n"
                          "#.........#\n"
                          "#.........#\n"
                          "#..&...&..#\n"
                          "#####A#####\n"));
    HumanBase* player = PlayerControl::Instance;
    HumanBase* survivor = m.Character("AI1");
    survivor->gameObject().GetComponent<ModelsGroup>()->SetModel(ModelObjects::kSurvivorTeam, kRiotShieldModel);
    m.Tap();
    ASSERT_TRUE(m.RunUntil([&] { return player->IsZombie() && GameManager::Speed > 0.5f; }, 6));
    auto* shield = survivor->gameObject().GetComponentInChildren<HumanSheid>();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->human, survivor);
    AudioManager::Instance()->ClearPlayed();
    ASSERT_TRUE(m.RunUntil([&] {
        survivor->transform().SetPosition(player->Position() + player->transform().forward() * 0.5f);
        return AudioManager::Instance()->WasPlayed(HumanSheid::kBreakSound);
    }, 4));
    EXPECT_TRUE(AudioManager::Instance()->WasPlayed(HumanSheid::kChainsawOnShieldSound));
    EXPECT_FALSE(survivor->IsDead);
    EXPECT_FALSE(shield->model->activeSelf());
    EXPECT_TRUE(shield->fracture->activeSelf());
}

class PlayerHook : public ScenarioTest {};

TEST_F(PlayerHook, APlayerKillerWithTheHookThrowsItAndCannotMoveUntilItIsBack) {
    ScenarioMatch m(11);
    ASSERT_TRUE(m.LoadMap("name: Hook\nkiller: yes\nside: player\nshow-time: 0.05\nkiller-weapon: hook\ndoor A: a\nmap:\n"
                          "###########\n"
                          "#.a.......#\n"
                          "#....@....#\n"
                          "#.........#\n"
                          "#.........#\n"
                          "#.........#\n"
                          "#..&...&..#\n"
                          "#####A#####\n"));
    HumanBase* player = PlayerControl::Instance;
    m.Tap();
    ASSERT_TRUE(m.RunUntil([&] { return player->IsZombie() && GameManager::Speed > 0.5f; }, 6));
    HumanBase* survivor = m.Character("AI1");
    ASSERT_TRUE(m.RunUntil([&] {
        survivor->transform().SetPosition(player->Position() + player->transform().forward() * 2);
        return m.Events(MatchEventKind::HookThrow) > 0;
    }, 3));
    for (const MatchEvent& e : m.timeline().events()) {
        if (e.kind == MatchEventKind::HookThrow) {
            EXPECT_TRUE(e.subjectIsPlayer);
        }
    }
    EXPECT_TRUE(player->IsStop);
    // A drag on the pointer does not move the thrower while the hook is out.
    const engine::Vector3 at = player->Position();
    engine::Input::PointerDown({640, 360});
    for (int i = 0; i < 30; ++i) {
        engine::Input::PointerMove({640, 300});
        m.RunFrames(1);
    }
    EXPECT_LT(engine::Vector3::Distance(player->Position(), at), 0.05f);
    ASSERT_TRUE(m.RunUntil([&] { return !player->IsStop; }, 3));
}

}  // namespace
