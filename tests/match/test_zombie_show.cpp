// The killer reveal and the match clock.
#include "MatchFlowFixture.h"
#include "combat/audio/AudioManager.h"
#include "foundation/settings/ExperimentSwitches.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Vector3;

// Shared level for the reveal and clock tests. BuildLevel leaves the match frozen, so a test can
// set flags or jump the clock first; nothing moves on until it calls Tap. The reveal then has two
// timers: ZombieTimer counts down to the killer's reveal and GameTimer is the match clock.
class ZombieShowTest : public MatchFlowTest {
protected:
    // The player and three AI characters, the reveal and the controller, set up and frozen.
    void BuildLevel(bool hasKiller, float showTime = 3.0f, bool playerFirst = true) {
        // The order in which characters are added matters: a low draw takes the first one added,
        // so playerFirst decides whether that is the player or ais[0].
        if (playerFirst) player = AddPlayer();
        for (int i = 0; i < 3; ++i) ais.push_back(AddAI("AI" + std::to_string(i), {2.0f * (i + 1), 0, 0}));
        if (!playerFirst) player = AddPlayer();
        reveal = AddReveal(hasKiller, showTime);
        AddController();
        Run(kFrame);
    }

    // Jumps the clock to `elapsed` seconds with the reveal already over.
    void ClockAt(float elapsed) {
        // Finishing the reveal timer keeps a killer from being picked later in the test. Needs
        // BuildLevel first, since it writes through `reveal`.
        reveal->ZombieTimer.SetFinish();
        reveal->GameTimer.timer = elapsed;
    }

    // Collects the characters sent with the two reveal events, in order. The lists are static
    // because the listeners are plain static functions without an object, so the constructor
    // empties them to drop what an earlier test recorded.
    struct ShowRecorder {
        static inline std::vector<HumanBase*> zombieShow;
        static inline std::vector<HumanBase*> killerShow;
        static void OnZombieShow(HumanBase* k) { zombieShow.push_back(k); }
        static void OnKillerShow(HumanBase* k) { killerShow.push_back(k); }
        ShowRecorder() {
            zombieShow.clear();
            killerShow.clear();
            EventCenter::AddListener(GameEvents::ZombieShow, &ShowRecorder::OnZombieShow);
            EventCenter::AddListener(GameEvents::KillerShow, &ShowRecorder::OnKillerShow);
        }
    };

    // Null or empty until BuildLevel, or a test that builds its own level, fills them.
    PlayerControl* player = nullptr;
    std::vector<HumanBase*> ais;
    ZombieShowTimer* reveal = nullptr;
};

// ---- who becomes the killer ----

struct ChoiceCase {
    const char* name;
    bool forcePlayer;
    bool forceAI;
    float draw;
    bool playerFirst;
    bool firstAICaught;
    int expected;  // -1 the player, else the AI index
};

class KillerChoice : public ZombieShowTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Calls ChooseKiller directly with a fixed draw while the match is still frozen, so neither the
// random source nor the reveal's timing plays a part.
TEST_P(KillerChoice, FollowsTheSideFlagsThenTheDraw) {
    const ChoiceCase& c = GetParam();
    BuildLevel(true, 3.0f, c.playerFirst);
    reveal->SetZombieIsPlayer = c.forcePlayer;
    reveal->SetZombieIsNotPlayer = c.forceAI;
    // Marked before the choice: a caught character must be passed over, which moves the forced
    // choice from ais[0] to ais[1].
    if (c.firstAICaught) ais[0]->IsDead = true;
    HumanBase* expected = c.expected < 0 ? static_cast<HumanBase*>(player) : ais[static_cast<std::size_t>(c.expected)];
    EXPECT_EQ(reveal->ChooseKiller(c.draw), expected);
}

// The forced cases use a draw that would point the other way without the flag: 0.0 for the player,
// 0.99 for an AI. The pair 0.65 and 0.6499 pins the threshold as inclusive on the player's side.
// The lambda turns each case's name into the test's name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KillerChoice,
    ::testing::Values(ChoiceCase{"ForcedPlayer", true, false, 0.0f, true, false, -1},
                      ChoiceCase{"ForcedPlayerWinsOverForcedAI", true, true, 0.0f, true, false, -1},
                      ChoiceCase{"ForcedAI", false, true, 0.99f, true, false, 0},
                      ChoiceCase{"ForcedAISkipsTheCaught", false, true, 0.99f, true, true, 1},
                      ChoiceCase{"DrawExactly065IsThePlayer", false, false, 0.65f, true, false, -1},
                      ChoiceCase{"DrawJustBelow065IsAnAI", false, false, 0.6499f, true, false, 0},
                      ChoiceCase{"LowDrawTakesTheFirstCharacter", false, false, 0.1f, false, false, 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Forcing an AI does not fall back to the player when no AI is left; callers have to accept null.
TEST_F(ZombieShowTest, ForcedAIWithEveryAICaughtChoosesNobody) {
    BuildLevel(true);
    reveal->SetZombieIsNotPlayer = true;
    for (HumanBase* ai : ais) ai->IsDead = true;
    EXPECT_EQ(reveal->ChooseKiller(0.0f), nullptr);
}

TEST_F(ZombieShowTest, LevelHeaderForcesTheSide) {
    BuildLevel(true);
    LevelSaveSetting header;
    header.palyerIsZombie = true;
    // The header has to be in place before ApplyBeginSetting, which carries it over to the reveal
    // built above.
    SceneLevelSetting::Instance()->sceneSetting = header;
    SceneLevelSetting::Instance()->ApplyBeginSetting();
    EXPECT_TRUE(reveal->SetZombieIsPlayer);
    EXPECT_FALSE(reveal->SetZombieIsNotPlayer);
}

// The draw comes from the world's seeded source: a seed gives the same killer every time,
// and about a third of the seeds make the player the killer.
TEST(ZombieShowSeeds, TheSeedReproducesTheDrawAndThePlayerIsTheKillerAboutOneTimeInThree) {
    int playerKiller = 0;
    constexpr int kSeeds = 200;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        // Each world lives in its own scope, so the first is gone before the second is made with
        // the same seed and nothing can carry over between the draws.
        float first = 0, again = 0;
        {
            engine::World w(seed);
            first = w.random().Value();
        }
        {
            engine::World w(seed);
            again = w.random().Value();
        }
        // Exact comparison of floats is right here: the same seed must give the same bits, not
        // merely a close value.
        ASSERT_EQ(first, again);
        playerKiller += first >= 0.65f;
    }
    // A draw of 0.65 or more has a chance of 0.35, so about 70 of 200 seeds are expected. The
    // bounds of 50 and 90 leave room for chance but still catch a shifted threshold.
    EXPECT_GT(playerKiller, kSeeds * 25 / 100);
    EXPECT_LT(playerKiller, kSeeds * 45 / 100);
}

// ---- the reveal ----

TEST_F(ZombieShowTest, RevealStagesTheMorphAndStartsTheClock) {
    BuildLevel(true, 3.0f);
    // Forces an AI so that the killer is known to be ais[0], whatever the seed draws.
    reveal->SetZombieIsNotPlayer = true;
    ShowRecorder shows;
    Run(5.0f);  // frozen before the tap: nothing happens
    EXPECT_TRUE(shows.zombieShow.empty());
    Tap();
    // 2.9 s and then 0.2 s more put the checks on either side of the 3.0 s show time.
    Run(2.9f);
    EXPECT_TRUE(shows.zombieShow.empty());
    Run(0.2f);
    ASSERT_EQ(shows.zombieShow.size(), 1u);
    EXPECT_EQ(shows.zombieShow[0], ais[0]);
    EXPECT_EQ(ZombieShowTimer::ZombiePlayer, ais[0]);
    EXPECT_TRUE(ZombieShowTimer::HasZombie);
    // The match stands still while the reveal plays; Speed returns to 1 only with the KillerShow
    // event below.
    EXPECT_EQ(GameManager::Speed, 0.0f);
    EXPECT_EQ(Events(MatchEventKind::Reveal), 1);
    // No camera to wait for: the morph starts at the first 0.25 s poll, the match resumes 2 s later.
    Run(0.3f);
    EXPECT_TRUE(ais[0]->IsZombie());
    EXPECT_TRUE(shows.killerShow.empty());
    Run(2.0f);
    ASSERT_EQ(shows.killerShow.size(), 1u);
    EXPECT_EQ(GameManager::Speed, 1.0f);
    EXPECT_TRUE(player->IsHuman());
    EXPECT_EQ(AudioManager::Instance()->currentMusic(), 101);
    EXPECT_TRUE(AudioManager::Instance()->WasPlayed(5));
    EXPECT_TRUE(AudioManager::Instance()->WasPlayed(6));
    // The reveal comes at 3.0 s, the morph at about 3.25 s and the resume at about 5.25 s. The
    // runs since the tap add up to 5.4 s, so at most some 0.15 s can be on the clock. A larger
    // value would mean that it also counted the reveal.
    EXPECT_LT(reveal->GameTimer.timer, 0.15f);  // the clock starts from here
    Run(1.0f);
    EXPECT_NEAR(reveal->GameTimer.timer, 1.0f, 0.1f);
}

TEST_F(ZombieShowTest, KillerPlayerConeIsGreenAndTheConeRidesOnTheKiller) {
    player = AddPlayer();
    ais.push_back(AddAI("AI0", {2, 0, 0}));
    engine::GameObject* g = world.CreateObject("ZombieShowTimer");
    // The object stays inactive while the child and the component are added, so the reveal wakes
    // with its VisualField child already there. The test never sets reveal->VisualField; the
    // component has to find it.
    g->SetActive(false);
    world.CreateObject("VisualField", &g->transform());
    reveal = g->AddComponent<ZombieShowTimer>();
    g->SetActive(true);
    AddController();
    Run(kFrame);
    ASSERT_NE(reveal->VisualField, nullptr);
    EXPECT_FALSE(reveal->VisualField->gameObject().activeSelf());
    reveal->SetZombieIsPlayer = true;
    Tap();
    // The same 5.4 s that the staged test above walks through: the wait, the morph and the resume.
    Run(3.1f + 0.3f + 2.0f);
    EXPECT_TRUE(player->IsZombie());
    EXPECT_EQ(reveal->fvColor.g, 1.0f);
    EXPECT_EQ(reveal->fvColor.r, 0.0f);
    // The cone started as a child of the reveal's object; it must have been moved under the killer
    // to follow it.
    EXPECT_EQ(reveal->VisualField->parent(), &player->transform());
    EXPECT_TRUE(reveal->VisualField->gameObject().activeSelf());
    EXPECT_EQ(match->pabColor.a, 0.1f);
    // With the player as the killer the track is 104; the staged test, where the player stays
    // human, expects 101.
    EXPECT_EQ(AudioManager::Instance()->currentMusic(), 104);
}

struct ConeCase {
    const char* name;
    bool playerIsKiller;
    float killerEffect;
    engine::Color expected;
};

class ConeTint : public ZombieShowTest, public ::testing::WithParamInterface<ConeCase> {
protected:
    // The switch is static and outlives the test, so it is put back to 0 for whatever runs next.
    void TearDown() override { ExperimentSwitches::KillerEffectAB = 0; }
};

// The cone as levels have it: a renderer of its own, not awake until the reveal shows it.
TEST_P(ConeTint, TheConesMaterialShowsWhoIsTheKiller) {
    const ConeCase& c = GetParam();
    ExperimentSwitches::KillerEffectAB = c.killerEffect;
    player = AddPlayer();
    ais.push_back(AddAI("AI0", {2, 0, 0}));
    engine::GameObject* g = world.CreateObject("ZombieShowTimer");
    g->SetActive(false);
    engine::GameObject* cone = world.CreateObject("VisualField", &g->transform());
    auto* renderer = cone->AddComponent<engine::MeshRenderer>();
    // The starting tint is unlike every expected one. Its alpha of 0.35 survives only in the first
    // case, which shows that the reveal changes the colour there and leaves the opacity alone.
    renderer->color = engine::Color(1, 0.15f, 0.1f, 0.35f);
    renderer->transparent = true;
    reveal = g->AddComponent<ZombieShowTimer>();
    g->SetActive(true);
    AddController();
    Run(kFrame);
    // Exactly one of the two flags is set, so the draw never decides who the killer is.
    reveal->SetZombieIsPlayer = c.playerIsKiller;
    reveal->SetZombieIsNotPlayer = !c.playerIsKiller;
    Tap();
    Run(3.1f + 0.3f + 2.0f);
    ASSERT_TRUE(renderer->sharedMaterial());
    const engine::Color tint = renderer->sharedMaterial()->GetColor("_Color");
    EXPECT_EQ(tint, c.expected);
    EXPECT_TRUE(renderer->sharedMaterial()->IsTransparent()) << "the cone keeps its look";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConeTint,
    ::testing::Values(ConeCase{"KillerPlayerSeesItGreen", true, 0, engine::Color(0, 1, 0, 0.35f)},
                      ConeCase{"AnAIKillersConeIsRedAtEightTenths", false, 0, engine::Color(1, 0, 0, 0.8f)},
                      ConeCase{"TheDarkRevealLeavesItAtFourTenths", true, 1, engine::Color(0, 1, 0, 0.4f)}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Time before the tap does not count. After it, 0.03 s is short of the 0.05 s mark and 0.07 s is
// past it. The last run ends at 2.57 s, still before the 3 s reveal, and must not push the panel
// again.
TEST_F(ZombieShowTest, ThePopupTriggerFiresOnceAtFiveHundredthsOfMatchTime) {
    BuildLevel(true);
    Run(1.0f);
    EXPECT_EQ(PanelStack::Recording().CountPushed(UIPanelType::UnlockPropPanel), 0);
    Tap();
    Run(0.03f);
    EXPECT_EQ(PanelStack::Recording().CountPushed(UIPanelType::UnlockPropPanel), 0);
    Run(0.04f);
    EXPECT_EQ(PanelStack::Recording().CountPushed(UIPanelType::UnlockPropPanel), 1);
    Run(2.5f);
    EXPECT_EQ(PanelStack::Recording().CountPushed(UIPanelType::UnlockPropPanel), 1);
}

// With an AI forced and every AI caught, the choice is null. The reveal must still finish and let
// the clock run, or the match would never end.
TEST_F(ZombieShowTest, NoKillerAvailableLeavesAMatchWithoutOne) {
    BuildLevel(true, 0.5f);
    reveal->SetZombieIsNotPlayer = true;
    for (HumanBase* ai : ais) ai->IsDead = true;
    Tap();
    Run(1.0f);
    EXPECT_FALSE(ZombieShowTimer::HasZombie);
    EXPECT_TRUE(reveal->ZombieTimer.IsFinish);
    EXPECT_GT(reveal->GameTimer.timer, 0.0f);
}

// ---- the clock ----

struct ClockBackCase {
    float elapsed;
    float after;
};

class ClockBack : public ZombieShowTest, public ::testing::WithParamInterface<ClockBackCase> {};

// Subtracts 20 and stops at zero: 45 gives 25, 10 gives 0 rather than -10, and 20 lands exactly on
// the limit.
TEST_P(ClockBack, MovesBackTwentySecondsNotBelowZero) {
    BuildLevel(true);
    ClockAt(GetParam().elapsed);
    reveal->MoveClockBack();
    EXPECT_FLOAT_EQ(reveal->GameTimer.timer, GetParam().after);
    EXPECT_FALSE(reveal->GameTimer.IsFinish);
}

INSTANTIATE_TEST_SUITE_P(Values, ClockBack,
                         ::testing::Values(ClockBackCase{40, 20}, ClockBackCase{10, 0}, ClockBackCase{20, 0},
                                           ClockBackCase{45, 25}));

TEST_F(ZombieShowTest, ClockOutAsSurvivorIsADefeatEvenAfterATeamMateEscaped) {
    BuildLevel(true);
    Tap();
    // The clock runs out at 45 s, so the 0.2 s run below crosses the end.
    ClockAt(44.9f);
    ais[1]->IsWin = true;
    EventCenter::Broadcast<Door*, HumanBase*>(GameEvents::PlayerGoOut, nullptr, ais[1]);
    // A team mate's escape alone must not decide the match; otherwise the defeat below would prove
    // nothing about the clock.
    ASSERT_FALSE(GameManager::isWin || GameManager::isDead);
    Run(0.2f);
    EXPECT_TRUE(GameManager::isDead);
    EXPECT_TRUE(Pushed(UIPanelType::DefeatPanel));  // at once
    EXPECT_EQ(Events(MatchEventKind::ClockOut), 1);
}

TEST_F(ZombieShowTest, ClockOutAsKillerIsAWinWithTheVictoryPose) {
    BuildLevel(true);
    Tap();
    // Set directly, without a reveal or morph: the result at clock-out depends on the player's
    // side at that moment.
    player->playerType = PlayerType::Zombie;
    ClockAt(44.9f);
    Run(0.2f);
    EXPECT_TRUE(GameManager::isWin);
    EXPECT_TRUE(Pushed(UIPanelType::WinPanel));
    EXPECT_FALSE(player->enabled());
}

TEST_F(ZombieShowTest, ClearingTheLatchesAndMovingTheClockBackResumesTheMatch) {
    BuildLevel(true);
    Tap();
    ClockAt(44.9f);
    Run(0.2f);
    ASSERT_TRUE(GameManager::isDead);
    // The clock goes back before the match runs again, and no frame passes in between, so the next
    // frame does not find it at its end.
    reveal->MoveClockBack();
    match->ResumeMatch();
    Run(1.0f);
    EXPECT_FALSE(GameManager::isDead);
    // About 45 less 20 is 25, plus the 1 s just run. Another 19.2 s reaches 45.2 s, so the clock
    // runs out a second time and the event count becomes 2.
    EXPECT_NEAR(reveal->GameTimer.timer, 26.0f, 0.05f);
    Run(19.2f);
    EXPECT_TRUE(GameManager::isDead);
    EXPECT_EQ(Events(MatchEventKind::ClockOut), 2);
}

TEST_F(ZombieShowTest, LevelWithoutKillerRunsTheClockAndTheSurvivorLoses) {
    BuildLevel(false);
    EXPECT_EQ(GameManager::LiveHumanSize, 4);  // nobody will turn
    ShowRecorder shows;
    Tap();
    // Without a killer there is no reveal to wait for: the clock counts from the tap, so 44.9 s is
    // still in play and 45.1 s is not.
    Run(44.9f);
    EXPECT_FALSE(GameManager::isDead);
    EXPECT_TRUE(reveal->ZombieTimer.IsFinish);
    Run(0.2f);
    EXPECT_TRUE(GameManager::isDead);
    EXPECT_TRUE(shows.zombieShow.empty());
    EXPECT_FALSE(ZombieShowTimer::HasZombie);
}

}  // namespace
