// The match controller: result latches, escapes, catches, the door-opening sequence, speed.
#include <limits>

#include "MatchFlowFixture.h"
#include "combat/audio/AudioManager.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
#include "match/characters/RegisterCharacterComponents.h"
#include "match/controller/RegisterMatchFlowComponents.h"
#include "platform/data/ComponentTypes.h"
#include "platform/data/SceneBuilder.h"

namespace {

using engine::Vector3;

// Plays matches in simulated time and checks the controller by its static flags and counts, the
// panels it pushes and its timeline. Characters, doors and the reveal are normally added first and
// the controller last, because it collects them when it wakes. A test then acts through Place,
// PlayAction, PlayerDead or a broadcast event and lets time pass with Run. Delays are checked from
// both sides, once shortly before the expected moment and once shortly after. Results latch at
// once while their panels follow later, so flags and panels are checked separately.
class GameManagerTest : public MatchFlowTest {
protected:
    // A door with its trigger volume at `at` and, when `switches` > 0, a group of switches.
    Door* AddDoor(Vector3 at, int switches, ButtonGroup** groupOut = nullptr) {
        ButtonGroup* group = nullptr;
        if (switches > 0) {
            engine::GameObject* g = world.CreateObject("Buttons");
            group = g->AddComponent<ButtonGroup>();
            for (int i = 0; i < switches; ++i) {
                engine::GameObject* b = world.CreateObject("Button" + std::to_string(i), &g->transform());
                // The switches stand in a row away from the doors, at x = -10, -12 and so on with
                // z = 10, so a character placed at a door does not touch them.
                b->transform().SetPosition({-10.0f - 2.0f * i, 0, 10});
                // The switch sleeps until it has its trigger collider, so ButtonProp wakes on a
                // complete object.
                b->SetActive(false);
                auto* c = b->AddComponent<engine::BoxCollider>();
                c->isTrigger = true;
                b->AddComponent<ButtonProp>();
                b->SetActive(true);
            }
        }
        // Written even without switches; the caller then gets null.
        if (groupOut) *groupOut = group;
        return AddDoorOnFloor(at, group);
    }

    // Moves a character into a place in this frame; trigger entries are seen at the next step.
    static void Place(HumanBase* h, Vector3 at) { h->transform().SetPosition(at); }
};

// ---- result latches ----

struct LatchCase {
    // Becomes the suffix of the test's name, so it must be a valid identifier part and unique in
    // the suite.
    const char* name;
    bool winFirst;
};

class FirstLatchWins : public GameManagerTest, public ::testing::WithParamInterface<LatchCase> {};

// The first decision has a two-second delay, and the opposite one then comes both with half a
// second and with none. If either got through, its flag would be set at once or its panel would be
// up before the check at 1.9 s. At 2.1 s only the first result may show.
TEST_P(FirstLatchWins, LaterDecisionChangesNothing) {
    AddPlayer();
    AddController();
    Run(kFrame);
    if (GetParam().winFirst) {
        match->DelaySetWin(2);
        match->DelaySetDefeat(0.5f);
        match->SetDefeat();
    } else {
        match->DelaySetDefeat(2);
        match->DelaySetWin(0.5f);
        match->SetWin();
    }
    EXPECT_EQ(GameManager::isWin, GetParam().winFirst);
    EXPECT_EQ(GameManager::isDead, !GetParam().winFirst);
    Run(1.9f);
    EXPECT_FALSE(Pushed(UIPanelType::WinPanel));
    EXPECT_FALSE(Pushed(UIPanelType::DefeatPanel));
    Run(0.2f);
    EXPECT_EQ(Pushed(UIPanelType::WinPanel), GetParam().winFirst);
    // The free prop panel belongs to a win and must stay away after a defeat.
    EXPECT_EQ(Pushed(UIPanelType::FreePropPanel), GetParam().winFirst);
    EXPECT_EQ(Pushed(UIPanelType::DefeatPanel), !GetParam().winFirst);
    EXPECT_EQ(Events(MatchEventKind::ResultShown), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, FirstLatchWins,
                         ::testing::Values(LatchCase{"WinFirst", true}, LatchCase{"DefeatFirst", false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(GameManagerTest, SetUpFreezesTheMatchAndShowsTheHud) {
    AddPlayer();
    AddAI("A");
    AddReveal(true, 1000);
    AddController();
    EXPECT_EQ(GameManager::LiveHumanSize, 1);  // one of the two will be the killer
    Run(kFrame);
    EXPECT_EQ(GameManager::Speed, 0.0f);
    EXPECT_FALSE(InputManager::OpenTouch);
    // Listed from the bottom of the stack up, so the tap prompt lies over the HUD.
    const std::vector<std::string> expected{UIPanelType::GamePanel, UIPanelType::TapToPlay};
    EXPECT_EQ(PanelStack::Recording().stack(), expected);
}

TEST_F(GameManagerTest, ResumeClearsBothLatches) {
    AddPlayer();
    AddController();
    Run(kFrame);
    match->SetDefeat();
    match->ResumeMatch();
    EXPECT_FALSE(GameManager::isDead);
    EXPECT_EQ(GameManager::Speed, 1.0f);
    // The win can latch only if ResumeMatch really cleared the defeat, since an older latch would
    // make this call do nothing.
    match->DelaySetWin(0);
    EXPECT_TRUE(GameManager::isWin);
}

// A level from data in scene order: the reveal before the switch groups (they ask whether
// the level has a killer), the controller last (it collects the characters and doors when
// it wakes; the scene wakes object by object).
TEST_F(GameManagerTest, ALevelFromDataSetsUpInSceneOrder) {
    RegisterMatchFlowComponents();
    RegisterMatchCharacterComponents();
    engine::RegisterPhysicsComponents();
    // The level text names plain HumanBase as a component, so the test registers that type itself.
    engine::ComponentTypes::Get().Register<HumanBase>("HumanBase");
    const char* level = R"({"objects": [
        {"name": "ZombieShowTimer", "components": [{"type": "ZombieShowTimer", "ShowTime": 3}]},
        {"name": "Buttons", "components": [{"type": "ButtonGroup"}], "children": [
            {"name": "B0", "position": [0, 1, 5],
             "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ButtonProp"}],
             "children": [{"name": "in"}]}]},
        {"name": "Door", "position": [-3, 0, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Door", "groups": "Buttons"}]},
        {"name": "Player", "tag": "Player", "components": [{"type": "CapsuleCollider"}, {"type": "PlayerControl"}]},
        {"name": "AI", "tag": "Player", "position": [2, 0, 0],
         "components": [{"type": "CapsuleCollider"}, {"type": "HumanBase"}]},
        {"name": "GameManager", "components": [{"type": "GameManager"}, {"type": "MatchTimeline"}]}]})";
    std::vector<engine::GameObject*> roots;
    auto error = engine::data::BuildText(world, "level.json", level, 0, nullptr, roots);
    ASSERT_FALSE(error) << error->ToString();
    // BuildText only creates the objects; this loop wakes them in the order of the text, which
    // puts the controller after everything it looks for.
    for (engine::GameObject* r : roots) world.BringLive(*r);
    match = world.FindObjectOfType<GameManager>();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->humanBases.size(), 2u);
    // Two characters, one of whom will be the killer, leave one survivor to count.
    EXPECT_EQ(GameManager::LiveHumanSize, 1);
    ButtonProp* button = world.FindObjectOfType<ButtonProp>();
    // The text puts the switch at height 1; waking alone, before any frame has run, must bring it
    // to 0.7 and make it touchable.
    EXPECT_FLOAT_EQ(button->transform().position().y, 0.7f);
    EXPECT_TRUE(button->isTouch());
    Run(kFrame);
    EXPECT_EQ(match->ButtonSize(), 1);
    EXPECT_EQ(match->upDoor(), world.FindObjectOfType<Door>());
}

// ---- speed ----

struct SpeedCase {
    float set;
    float afterSet;
    float afterContinue;
};

class GameSpeed : public GameManagerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GameSpeed, ContinueRaisesOnlyAFrozenMatch) {
    AddController();
    GameManager::SetGameSpeed(GetParam().set);
    EXPECT_EQ(GameManager::Speed, GetParam().afterSet);
    match->GameContinue();
    EXPECT_EQ(GameManager::Speed, GetParam().afterContinue);
    // Touch is opened in each case, including those where the speed was left as it was.
    EXPECT_TRUE(InputManager::OpenTouch);
}

// Speeds are held between 0 and 10: -3 becomes 0, 25 and infinity become 10, and NaN becomes 0.
// GameContinue raises only a speed near zero, so 0.005 is stored as it is but still counts as
// frozen and goes to 1, while 2 stays 2.
INSTANTIATE_TEST_SUITE_P(Values, GameSpeed,
                         ::testing::Values(SpeedCase{2, 2, 2}, SpeedCase{0, 0, 1}, SpeedCase{0.005f, 0.005f, 1},
                                           SpeedCase{-3, 0, 1}, SpeedCase{25, 10, 10},
                                           SpeedCase{std::numeric_limits<float>::quiet_NaN(), 0, 1},
                                           SpeedCase{std::numeric_limits<float>::infinity(), 10, 10}));

TEST_F(GameManagerTest, DeltaTimeFollowsSpeed) {
    AddController();
    Run(kFrame);
    GameManager::SetGameSpeed(2);
    world.Step(0.1f);
    // A frame of 0.1 s at speed 2 counts as 0.2 s of match time. After GameStop the value must be
    // 0 at once, without another step.
    EXPECT_FLOAT_EQ(GameManager::DeltaTime(), 0.2f);
    match->GameStop();
    EXPECT_EQ(GameManager::DeltaTime(), 0.0f);
}

TEST_F(GameManagerTest, PropLevelsWriteThroughToThePreferences) {
    GameManager::SetLastFreePropLevel(6);
    // One level is written through GameManager and read from the preferences, the other the
    // opposite way round. A copy cached on either side would make one of the reads stale.
    engine::Preferences().SetInt("LastUnlockPropLevel", 9);
    EXPECT_EQ(engine::Preferences().GetInt("LastFreePropLevel", 0), 6);
    EXPECT_EQ(GameManager::LastFreePropLevel(), 6);
    EXPECT_EQ(GameManager::LastUnlockPropLevel(), 9);
}

// ---- escapes ----

TEST_F(GameManagerTest, TwoSurvivorsEscapingInOneFrameFromAKillerPlayer) {
    PlayerControl* player = AddPlayer({0, 0, -20});
    HumanBase* a = AddAI("A", {10, 0, 0});
    HumanBase* b = AddAI("B", {12, 0, 0});
    AddReveal(true, 1000);
    AddDoor({0, 0, 0}, 0);
    AddController();
    player->playerType = PlayerType::Zombie;
    Run(0.1f);
    Tap();
    // Taken after the start, so the later check measures only what the escape itself takes away.
    const int live = GameManager::LiveHumanSize;
    Place(a, {0.3f, 0, 0});
    // Both survivors enter the trigger in the same step. The first to be handled latches the
    // killer player's defeat, and the second must then be ignored.
    Place(b, {-0.3f, 0, 0});
    Run(0.05f);
    EXPECT_EQ(GameManager::GoOutHumanSize, 1);
    EXPECT_EQ(GameManager::LiveHumanSize, live - 1);
    EXPECT_TRUE(GameManager::isDead);
    // Adds the two flags because the test does not care which of them is handled first.
    EXPECT_EQ(a->IsWin + b->IsWin, 1);
    EXPECT_EQ(Events(MatchEventKind::Escape), 1);
    Run(2.1f);
    EXPECT_TRUE(Pushed(UIPanelType::DefeatPanel));
    EXPECT_FALSE(Pushed(UIPanelType::WinPanel));
}

TEST_F(GameManagerTest, SurvivorPlayerEscapingWinsAfterTwoSeconds) {
    PlayerControl* player = AddPlayer({0, 0, -20});
    AddDoor({0, 0, 0}, 0);
    StartMatch();
    Place(player, {0, 0, 0});
    Run(0.05f);
    EXPECT_TRUE(player->IsWin);
    EXPECT_TRUE(GameManager::isWin);
    Run(0.7f);
    EXPECT_EQ(GameManager::Speed, 0.0f);  // frozen for the dance
    // Time since the escape is now 1.95 s, and the last Run takes it to 2.15 s. The panel has to
    // appear between the two although the match itself was frozen at 0.75 s.
    Run(1.2f);
    EXPECT_FALSE(Pushed(UIPanelType::WinPanel));
    Run(0.2f);
    EXPECT_TRUE(Pushed(UIPanelType::WinPanel));
    EXPECT_TRUE(Pushed(UIPanelType::FreePropPanel));
}

TEST_F(GameManagerTest, ACaughtCharacterCannotEscape) {
    AddPlayer({0, 0, -20});
    HumanBase* a = AddAI("A");
    AddController();
    // Sets the flag directly and sends the event by hand with no door, so only the controller's
    // own check on the character is tested.
    a->IsDead = true;
    EventCenter::Broadcast<Door*, HumanBase*>(GameEvents::PlayerGoOut, nullptr, a);
    EXPECT_EQ(GameManager::GoOutHumanSize, 0);
    EXPECT_FALSE(a->IsWin);
}

// ---- switches and the door ----

TEST_F(GameManagerTest, LastSwitchOpensTheDoorOnlyAfterTheCountDelay) {
    PlayerControl* player = AddPlayer({0, 0, -20});
    ButtonGroup* group = nullptr;
    Door* door = AddDoor({0, 0, 0}, 2, &group);
    StartMatch();
    AddMoneyCounter coins;
    group->bounds()[0]->PlayAction(player);
    // Longer than the count delay, so a door that opened after one of two switches would be seen
    // here.
    Run(0.2f);
    EXPECT_FALSE(match->isOpenDoor);
    group->bounds()[1]->PlayAction(player);
    // The door's own count falls to zero with the press, while the opening waits: not yet after
    // 0.05 s, done after 0.15 s.
    EXPECT_EQ(door->propSize, 0);
    EXPECT_EQ(coins.amounts.size(), 2u);  // the coin effect comes at once, with 0
    EXPECT_EQ(coins.Total(), 0);
    EXPECT_EQ(match->gameDataCount.clickTrigger, 2);
    Run(0.05f);
    EXPECT_FALSE(match->isOpenDoor);
    Run(0.1f);
    EXPECT_TRUE(match->isOpenDoor);
    EXPECT_TRUE(AudioManager::Instance()->WasPlayed(2));
    // ButtonSize counts the switches still to be pressed, whereas ButtonProps keeps listing the
    // pressed ones too.
    EXPECT_EQ(match->ButtonSize(), 0);
    EXPECT_EQ(match->ButtonProps().size(), 2u);
}

TEST_F(GameManagerTest, SecondOpenDoorDoesNothing) {
    AddPlayer({0, 0, -20});
    Door* door = AddDoor({0, 0, 0}, 1);
    door->transform().SetLocalScale({1, 2, 1});
    StartMatch();
    match->OpenDoor();
    EXPECT_EQ(GameManager::Speed, 0.0f);
    Run(0.2f);
    // Comes while the first opening is still running. It may neither add an event nor restart the
    // timing, or the checks at 1.2 s and 1.5 s after the first call would be off.
    match->OpenDoor();
    EXPECT_EQ(Events(MatchEventKind::DoorOpen), 1);
    // The camera has nothing to wait for: the panel lowers at the first poll (0.4 s) over
    // 0.5 s and the match goes on 1 s after the lowering began.
    Run(1.0f);
    EXPECT_FLOAT_EQ(door->transform().position().y, -2.2f);
    EXPECT_EQ(GameManager::Speed, 0.0f);
    Run(0.3f);
    EXPECT_EQ(GameManager::Speed, 1.0f);
}

TEST_F(GameManagerTest, TheMainDoorIsTheOneWithTheSmallestX) {
    AddDoor({3, 0, 0}, 0);
    Door* west = AddDoor({-4, 0, 0}, 0);
    // Ties with the west door at x = -4. The door added earlier is expected to stay the main one,
    // and the different z plays no part.
    AddDoor({-4, 0, 5}, 0);
    AddController();
    EXPECT_EQ(match->upDoor(), west);
    EXPECT_EQ(match->doors().size(), 3u);
}

// ---- catches ----

struct NoKillerCase {
    const char* name;
    // True names the victim as its own killer, which must be treated just like having no killer.
    bool selfAsKiller;
};

class CatchWithoutKiller : public GameManagerTest, public ::testing::WithParamInterface<NoKillerCase> {};

TEST_P(CatchWithoutKiller, OnlyLowersTheCount) {
    PlayerControl* player = AddPlayer();
    HumanBase* last = AddAI("Last");
    AddReveal(true, 1000);
    match = AddController();
    match->bloodSplatCritical.path = "Templates/DoesNotExist";
    player->playerType = PlayerType::Zombie;
    Run(0.1f);
    Tap();
    AddMoneyCounter coins;
    // Taken just before the event, so any object spawned for the catch would show as a difference.
    const std::size_t objects = world.objects().size();
    ASSERT_EQ(GameManager::LiveHumanSize, 1);
    HumanBase* killer = GetParam().selfAsKiller ? last : nullptr;
    EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerDead, killer, last);
    EXPECT_EQ(GameManager::LiveHumanSize, 0);
    // Longer than the longest result delay in these tests, 3.5 s, so a win decided late would show
    // up too.
    Run(4.0f);
    EXPECT_FALSE(GameManager::isWin);
    EXPECT_FALSE(GameManager::isDead);
    EXPECT_TRUE(coins.amounts.empty());
    EXPECT_EQ(match->gameDataCount.killHuman, 0);
    EXPECT_EQ(world.objects().size(), objects);
}

INSTANTIATE_TEST_SUITE_P(Killers, CatchWithoutKiller,
                         ::testing::Values(NoKillerCase{"Missing", false}, NoKillerCase{"Self", true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(GameManagerTest, SurvivorPlayerCaughtAfterATeamMateEscapedLoses) {
    PlayerControl* player = AddPlayer();
    HumanBase* mate = AddAI("Mate");
    HumanBase* killer = AddAI("Killer");
    AddReveal(true, 1000);
    StartMatch();
    killer->playerType = PlayerType::Zombie;
    // Marked as escaped before the event is sent; the event alone stands in for reaching the door.
    mate->IsWin = true;
    EventCenter::Broadcast<Door*, HumanBase*>(GameEvents::PlayerGoOut, nullptr, mate);
    // A team mate getting out decides nothing for a survivor player. The match goes on until the
    // player's own fate is known.
    EXPECT_FALSE(GameManager::isWin || GameManager::isDead);
    player->PlayerDead(killer);
    EXPECT_TRUE(ResultFlags::KillerKill);
    EXPECT_TRUE(GameManager::isDead);
    Run(1.9f);
    EXPECT_FALSE(Pushed(UIPanelType::DefeatPanel));
    Run(0.2f);
    EXPECT_TRUE(Pushed(UIPanelType::DefeatPanel));
}

// The first catch leaves one survivor and no result; the second latches the win at once. Its panel
// takes longer than after an escape: it is absent at 3.4 s and present at 3.55 s.
TEST_F(GameManagerTest, KillerPlayerCatchingTheLastSurvivorWinsAfterThreeAndAHalfSeconds) {
    PlayerControl* player = AddPlayer();
    HumanBase* a = AddAI("A", {1, 0, 0});
    HumanBase* b = AddAI("B", {-1, 0, 0});
    AddReveal(true, 1000);
    StartMatch();
    player->playerType = PlayerType::Zombie;
    AddMoneyCounter coins;
    a->PlayerDead(player);
    EXPECT_FALSE(GameManager::isWin);
    b->PlayerDead(player);
    EXPECT_TRUE(GameManager::isWin);
    EXPECT_FALSE(player->enabled());  // the victory pose takes the controls away
    EXPECT_EQ(match->gameDataCount.killHuman, 2);
    // The coin effect is played once for each catch and not just for the winning one.
    EXPECT_EQ(coins.amounts.size(), 2u);
    Run(3.4f);
    EXPECT_FALSE(Pushed(UIPanelType::WinPanel));
    Run(0.15f);
    EXPECT_TRUE(Pushed(UIPanelType::WinPanel));
    EXPECT_TRUE(Pushed(UIPanelType::FreePropPanel));
}

TEST_F(GameManagerTest, KillerPlayerLosesWhenOneGotAwayBeforeTheLastCatch) {
    PlayerControl* player = AddPlayer();
    HumanBase* a = AddAI("A");
    HumanBase* b = AddAI("B");
    AddReveal(true, 1000);
    StartMatch();
    player->playerType = PlayerType::Zombie;
    // Count the escape without latching (as after a cleared result).
    --GameManager::LiveHumanSize;
    ++GameManager::GoOutHumanSize;
    b->IsWin = true;
    // No survivor is left after this catch, but one has got out, so the match must end in defeat
    // instead of a win.
    a->PlayerDead(player);
    EXPECT_TRUE(GameManager::isDead);
}

TEST_F(GameManagerTest, RescueByThePlayerCountsAndPaysTheEffect) {
    PlayerControl* player = AddPlayer();
    HumanBase* a = AddAI("A");
    AddController();
    const int live = GameManager::LiveHumanSize;
    AddMoneyCounter coins;
    // The rescued character comes first and the rescuer second. Both events raise the survivor
    // count, but only the one naming the player adds to helpHuman and plays the coin effect.
    EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerRebone, a, player);
    EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerRebone, a, nullptr);
    EXPECT_EQ(GameManager::LiveHumanSize, live + 2);
    EXPECT_EQ(match->gameDataCount.helpHuman, 1);
    EXPECT_EQ(coins.amounts.size(), 1u);
}

TEST_F(GameManagerTest, StunHoldsTheTargetForItsMatchTime) {
    AddPlayer();
    HumanBase* killer = AddAI("Killer");
    StartMatch();
    // At speed 1 the two seconds are checked at 0.1 s and 1.9 s, when the target is still held,
    // and at 2.1 s, when it is free.
    match->XuanYun(killer, 2);
    Run(0.1f);
    EXPECT_TRUE(killer->IsStop);
    Run(1.8f);
    EXPECT_TRUE(killer->IsStop);
    Run(0.2f);
    EXPECT_FALSE(killer->IsStop);
}

TEST_F(GameManagerTest, TimelineStampsEventsWithMatchTime) {
    PlayerControl* player = AddPlayer();
    ButtonGroup* group = nullptr;
    AddDoor({0, 0, 0}, 2, &group);
    AddController();
    Run(1.0f);  // frozen: no match time passes
    Tap();
    Run(1.5f);
    group->bounds()[0]->PlayAction(player);
    const auto& events = match->timeline()->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, MatchEventKind::Press);
    // The second spent waiting for the tap is left out: 2.5 s have passed in all, but only 1.5 s
    // of match time.
    EXPECT_NEAR(events[0].matchTime, 1.5f, 0.02f);
    EXPECT_TRUE(events[0].subjectIsPlayer);
    char line[128];
    MatchTimeline::Format(events[0], line, sizeof(line));
    EXPECT_NE(std::string(line).find("press: Player (player)"), std::string::npos) << line;
}

}  // namespace

namespace {

// Formats each event into one reused buffer and copies the text out before the next overwrites it.
std::vector<std::string> TimelineLines(const MatchTimeline& timeline) {
    std::vector<std::string> lines;
    char line[160];
    for (const MatchEvent& e : timeline.events()) {
        MatchTimeline::Format(e, line, sizeof(line));
        // Depends on the time prefix being exactly 11 characters wide. A line shorter than that
        // would make substr throw, so a change to the format has to be followed here.
        lines.emplace_back(std::string(line).substr(11));  // without the time
    }
    return lines;
}

TEST_F(GameManagerTest, TimelineSaysWhatHappenedInOrder) {
    PlayerControl* player = AddPlayer({0, 0, -20});
    HumanBase* down = AddAI("Down", {-10, 0, -10});
    HumanBase* runner = AddAI("Runner", {10, 0, 0});
    ButtonGroup* group = nullptr;
    AddDoor({0, 0, 0}, 1, &group);
    StartMatch();
    // Naming the victim as its own killer is how a character is laid down without a catch, and the
    // timeline words it differently for that reason.
    down->PlayerDead(down);  // lies down from the start
    group->bounds()[0]->PlayAction(player);
    Place(runner, {0.3f, 0, 0});  // already at the door when its last switch goes down
    Run(0.05f);
    // The runner is already out after 0.05 s, earlier than the count delay lets the door open in
    // the switch test. The timeline must nevertheless put door-open before the escape.
    ASSERT_TRUE(runner->IsWin);
    Run(0.3f);
    EXPECT_EQ(TimelineLines(*match->timeline()),
              (std::vector<std::string>{"catch: Down, down from the start", "press: Player (player)", "door-open",
                                        "escape: Runner"}));
}

}  // namespace

TEST(MatchTimelineCounts, EventsPastTheBufferStillCount) {
    // A match that fills its buffer (a chatty autoplay, say) must still show its result to
    // whoever counts it: the headless run waits for the result's count, not the lines kept.
    MatchTimeline timeline;
    // Five more than fit, so the buffer is already full when the next two arrive: 5 + 1 + 1 = 7
    // dropped. ResultShown is among the dropped events, yet its count must be 1.
    for (std::size_t i = 0; i < MatchTimeline::Capacity + 5; ++i) timeline.Record(MatchEventKind::Autoplay);
    timeline.Record(MatchEventKind::ClockOut);
    timeline.Record(MatchEventKind::ResultShown);
    EXPECT_EQ(timeline.events().size(), MatchTimeline::Capacity);
    EXPECT_EQ(timeline.dropped(), 7u);
    EXPECT_EQ(timeline.Count(MatchEventKind::Autoplay), static_cast<int>(MatchTimeline::Capacity + 5));
    EXPECT_EQ(timeline.Count(MatchEventKind::ResultShown), 1);
    // Clearing has to reset the counts along with the stored events, or a new match would seem to
    // have its result already.
    timeline.Clear();
    EXPECT_EQ(timeline.Count(MatchEventKind::ResultShown), 0);
}
