// Switches, pickups, doors, rescue points, start points and the small level helpers.
#include <algorithm>

#include "MatchFlowFixture.h"
#include "match/level_objects/ButtonGroup.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/CoinProp.h"
#include "match/level_objects/Door.h"
#include "match/level_objects/DynamicPoint.h"
#include "match/level_objects/HelpRebone.h"
#include "match/level_objects/PlayerRandomPos.h"
#include "match/level_objects/StartDeadTest.h"
#include "platform/navigation/NavAgent.h"

namespace {

using engine::Vector3;

// Builds level props and characters in a simulated match, moves bodies by setting their positions,
// runs a stretch of game time and then checks the state or the events that came out. Props are
// assembled while inactive and switched on when complete, so start-up code meets finished objects.
// Where a test calls AddController or StartMatch, its characters already exist. The recorders
// listen on EventCenter and keep their results in static storage, so one has to be constructed
// before the action it is meant to hear.
class LevelObjectsTest : public MatchFlowTest {
protected:
    // Trigger collider, child "in" and mask are in place before the object is switched on, so
    // activation sees a complete prop. Pass a parent to make the prop a member of a switch group.
    template <class T>
    T* AddPickup(Vector3 at, PlayerType mask = PlayerType::All, engine::Transform* parent = nullptr) {
        engine::GameObject* g = world.CreateObject("Pickup", parent);
        g->transform().SetPosition(at);
        g->SetActive(false);
        auto* c = g->AddComponent<engine::BoxCollider>();
        c->isTrigger = true;
        world.CreateObject("in", &g->transform());
        T* p = g->AddComponent<T>();
        p->TgType = mask;
        g->SetActive(true);
        return p;
    }

    // helpTime is the time one rescuer needs on his own. It is set before activation together with
    // the two named children; the fallen character is attached afterwards, with no frame run in
    // between.
    HelpRebone* AddRescuePoint(HumanBase* fallen, float helpTime = 3.0f) {
        engine::GameObject* g = world.CreateObject("HelpRebone");
        g->SetActive(false);
        world.CreateObject("panelRoot", &g->transform());
        world.CreateObject("Sparkle", &g->transform());
        HelpRebone* r = g->AddComponent<HelpRebone>();
        r->helpTime = helpTime;
        g->SetActive(true);
        r->helpHuman = fallen;
        return r;
    }

    // The match runs with `fallen` down and its rescue point up.
    HelpRebone* StartWithFallen(HumanBase* fallen) {
        // Characters must be added before this call. No frame runs between the start, the fall and
        // the new rescue point, so the first frame already sees all three.
        StartMatch();
        fallen->IsDead = true;
        return AddRescuePoint(fallen);
    }

    // The listener is a plain function pointer and cannot carry an object, hence the static list.
    // Constructing a recorder empties what an earlier test left and subscribes; the variable
    // itself holds nothing. Pairs are stored as rescued first, rescuer second.
    struct RescueRecorder {
        static inline std::vector<std::pair<HumanBase*, HumanBase*>> heard;
        static void On(HumanBase* rescued, HumanBase* rescuer) { heard.emplace_back(rescued, rescuer); }
        RescueRecorder() {
            heard.clear();
            EventCenter::AddListener(GameEvents::PlayerRebone, &RescueRecorder::On);
        }
    };

    // Counts press events whoever pressed and whichever switch it was, so a test with several
    // bodies or switches gets one sum.
    struct PressRecorder {
        static inline int presses = 0;
        static void On(HumanBase*, ButtonProp*) { ++presses; }
        PressRecorder() {
            presses = 0;
            EventCenter::AddListener(GameEvents::ButtonDown, &PressRecorder::On);
        }
    };
};

// ---- pickups ----

struct MaskCase {
    // Becomes part of the generated test name, so it must be unique within the suite and use
    // letters and digits without spaces.
    const char* name;
    PlayerType mask;
    PlayerType side;
    bool fires;
};

class PickupMask : public LevelObjectsTest, public ::testing::WithParamInterface<MaskCase> {};

// The body enters the switch twice. With a matching mask the count goes to 1 on the first entry
// and stays there on the second, because the switch remains touched; with a mask for the other
// side it stays 0.
TEST_P(PickupMask, FiresOnceAndOnlyForItsSides) {
    HumanBase* h = AddAI("Walker", {5, 0, 0});
    h->playerType = GetParam().side;
    AddController();
    PressRecorder presses;
    ButtonProp* b = AddPickup<ButtonProp>({0, 0, 0}, GetParam().mask);
    // Lets the world run with the walker 5 units away, so the first move inside is a real entry
    // rather than an overlap from the start.
    Run(0.1f);
    for (int i = 0; i < 2; ++i) {  // walk in, out and in again
        h->transform().SetPosition({0, 0, 0});
        Run(0.1f);
        h->transform().SetPosition({5, 0, 0});
        Run(0.1f);
    }
    EXPECT_EQ(PressRecorder::presses, GetParam().fires ? 1 : 0);
    EXPECT_EQ(b->isTouch(), GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, PickupMask,
    ::testing::Values(MaskCase{"AllTakesSurvivor", PlayerType::All, PlayerType::Human, true},
                      MaskCase{"AllTakesKiller", PlayerType::All, PlayerType::Zombie, true},
                      MaskCase{"SurvivorMaskTakesSurvivor", PlayerType::Human, PlayerType::Human, true},
                      MaskCase{"SurvivorMaskRefusesKiller", PlayerType::Human, PlayerType::Zombie, false},
                      MaskCase{"KillerMaskRefusesSurvivor", PlayerType::Zombie, PlayerType::Human, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(LevelObjectsTest, CaughtOrUntaggedBodiesTouchNothing) {
    HumanBase* downed = AddAI("Downed", {5, 0, 0});
    HumanBase* untagged = AddAI("Untagged", {5, 0, 5});
    // The switch takes all sides, so the tag is what sets this body apart from one that would
    // press it.
    untagged->gameObject().tag = "Untagged";
    AddController();
    PressRecorder presses;
    AddPickup<ButtonProp>({0, 0, 0});
    Run(0.1f);
    // Marked before the move, so the body is at no time both alive and inside the trigger.
    downed->IsDead = true;
    downed->transform().SetPosition({0, 0, 0});
    untagged->transform().SetPosition({0, 0, 0.2f});
    Run(0.1f);
    EXPECT_EQ(PressRecorder::presses, 0);
}

// PlayAction is called directly, without the trigger. The count is checked before a frame has run,
// so the event must go out inside the first call, and the second call must be dropped.
TEST_F(LevelObjectsTest, ASwitchPressedDirectlyTwiceCountsOnce) {
    HumanBase* h = AddAI("A", {5, 0, 0});
    AddController();
    PressRecorder presses;
    ButtonProp* b = AddPickup<ButtonProp>({0, 0, 0});
    // The distance the model sinks: it starts at height 0 and ends at 0 - 0.2 = -0.2. The 0.4
    // seconds below are enough for the movement and the colour change to finish.
    b->targetY = 0.2f;
    b->PlayAction(h);
    b->PlayAction(h);
    EXPECT_EQ(PressRecorder::presses, 1);
    Run(0.4f);
    EXPECT_FLOAT_EQ(b->model->transform().position().y, -0.2f);
    EXPECT_EQ(b->matColor.g, 1.0f);
    EXPECT_EQ(b->matColor.r, 0.0f);
}

TEST_F(LevelObjectsTest, CoinsAreForThePlayerOnly) {
    PlayerControl* player = AddPlayer({5, 0, 0});
    HumanBase* ai = AddAI("AI", {5, 0, 5});
    AddController();
    AddMoneyCounter money;
    AddPickup<CoinProp>({0, 0, 0});
    Run(0.1f);
    // The AI goes in first and stays there. It must neither earn money nor use the coin up, or the
    // player would find nothing to collect afterwards.
    ai->transform().SetPosition({0, 0, 0});
    Run(0.1f);
    EXPECT_TRUE(money.amounts.empty());
    player->transform().SetPosition({0, 0, 0.3f});
    Run(0.1f);
    EXPECT_EQ(money.Total(), 6);
}

// ---- switch groups and doors ----

TEST_F(LevelObjectsTest, SwitchesRiseAndWakeTwoSecondsAfterTheReveal) {
    AddReveal(true, 1000);
    engine::GameObject* groupObject = world.CreateObject("Buttons");
    // Keeps the group off while the switch is put under it at height 1, so the group finds its
    // member when it starts.
    groupObject->SetActive(false);
    ButtonProp* b = AddPickup<ButtonProp>({0, 1, 0}, PlayerType::All, &groupObject->transform());
    ButtonGroup* group = groupObject->AddComponent<ButtonGroup>();
    groupObject->SetActive(true);
    ASSERT_EQ(group->bounds().size(), 1u);
    // Starting the group lowers the switch by 0.3, from 1 to 0.7, and marks it as touched. That is
    // the flag a used switch carries, so it cannot be pressed until it has risen.
    EXPECT_FLOAT_EQ(b->transform().position().y, 0.7f);
    EXPECT_TRUE(b->isTouch());
    HumanBase* killer = AddAI("K", {20, 0, 20});
    EventCenter::Broadcast<HumanBase*>(GameEvents::ZombieShow, killer);
    // The two checks enclose the two-second delay: still asleep at 1.9 seconds, awake and back at
    // its original height at 2.1.
    Run(1.9f);
    EXPECT_TRUE(b->isTouch());
    Run(0.2f);
    EXPECT_FALSE(b->isTouch());
    EXPECT_NEAR(b->transform().position().y, 1.0f, 1e-4f);
}

TEST_F(LevelObjectsTest, DoorsSharingAGroupEachCountAndNeverGoBelowZero) {
    engine::GameObject* groupObject = world.CreateObject("Buttons");
    groupObject->SetActive(false);
    AddPickup<ButtonProp>({0, 0, 10}, PlayerType::All, &groupObject->transform());
    AddPickup<ButtonProp>({2, 0, 10}, PlayerType::All, &groupObject->transform());
    ButtonGroup* group = groupObject->AddComponent<ButtonGroup>();
    groupObject->SetActive(true);
    // Has no parent group, so pressing it must leave the doors' count at 2 although they hear the
    // same event.
    ButtonProp* other = AddPickup<ButtonProp>({4, 0, 10});
    std::vector<Door*> doors;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* d = world.CreateObject("Door" + std::to_string(i));
        Door* door = d->AddComponent<Door>();
        door->groups = group;
        doors.push_back(door);
    }
    HumanBase* h = AddAI("A", {9, 0, 9});
    // The doors need a frame to take their count from the group.
    Run(kFrame);
    ASSERT_EQ(doors[0]->propSize, 2);
    other->PlayAction(h);
    EXPECT_EQ(doors[0]->propSize, 2);
    for (ButtonProp* b : group->bounds()) b->PlayAction(h);
    // A press that never happened (another group's event) cannot push the count below 0.
    EventCenter::Broadcast<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, h, group->bounds()[0]);
    // Two real presses take the count 2, 1, 0, and the repeated event would make it -1 without a
    // lower limit. Both doors reach 0 because they keep separate counts of the same presses.
    EXPECT_EQ(doors[0]->propSize, 0);
    EXPECT_EQ(doors[1]->propSize, 0);
}

TEST_F(LevelObjectsTest, ASurvivorAlreadyInTheDoorwayEscapesOnlyByEnteringAgain) {
    // Stands at the door's position before the door exists, so no entry takes place once it has
    // opened.
    HumanBase* h = AddAI("A", {0, 0, 0});
    engine::GameObject* groupObject = world.CreateObject("Buttons");
    ButtonProp* b = AddPickup<ButtonProp>({10, 0, 10}, PlayerType::All, &groupObject->transform());
    ButtonGroup* group = groupObject->AddComponent<ButtonGroup>();
    AddDoorOnFloor({0, 0, 0}, group);
    AddController();
    Run(0.1f);
    b->PlayAction(h);
    Run(0.2f);
    EXPECT_FALSE(h->IsWin);
    // The frames run out here matter: moving away and back without them would leave no exit, and
    // so no new entry, for the door to notice.
    h->transform().SetPosition({5, 0, 0});
    Run(0.1f);
    h->transform().SetPosition({0, 0, 0});
    Run(0.1f);
    EXPECT_TRUE(h->IsWin);
    EXPECT_EQ(GameManager::GoOutHumanSize, 1);
}

// ---- rescue points ----

struct RescueCase {
    const char* name;
    int rescuers;
    // Expected duration, which is the default 3 seconds divided by the number of rescuers: 3 / 1 =
    // 3 and 3 / 2 = 1.5.
    float seconds;
};

class RescueTime : public LevelObjectsTest, public ::testing::WithParamInterface<RescueCase> {};

TEST_P(RescueTime, RescuersAddUp) {
    HumanBase* fallen = AddAI("Fallen");
    std::vector<HumanBase*> mates;
    for (int i = 0; i < GetParam().rescuers; ++i) mates.push_back(AddAI("Mate" + std::to_string(i), {0.5f, 0, 0.2f * i}));
    RescueRecorder rescues;
    StartWithFallen(fallen);
    // Stops 0.1 seconds short of the expected end; the later 0.15 passes it by 0.05. For two
    // rescuers the checks fall at 1.4 and 1.55 seconds.
    Run(GetParam().seconds - 0.1f);
    EXPECT_TRUE(RescueRecorder::heard.empty());
    for (HumanBase* m : mates) EXPECT_EQ(m->helpTarget.Get(), fallen);
    Run(0.15f);
    ASSERT_EQ(RescueRecorder::heard.size(), 1u);
    EXPECT_EQ(RescueRecorder::heard[0].first, fallen);
    // With no player among the helpers, the credit goes to the first mate, who was created first
    // and also stands closest.
    EXPECT_EQ(RescueRecorder::heard[0].second, mates[0]);
    EXPECT_FALSE(fallen->IsDead);
    for (HumanBase* m : mates) EXPECT_FALSE(m->helpTarget);
}

INSTANTIATE_TEST_SUITE_P(Counts, RescueTime,
                         ::testing::Values(RescueCase{"One", 1, 3.0f}, RescueCase{"Two", 2, 1.5f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(LevelObjectsTest, RescueIsCreditedToThePlayerWhenThePlayerHelped) {
    HumanBase* fallen = AddAI("Fallen");
    HumanBase* mate = AddAI("Mate", {0.5f, 0, 0});
    // As close as the mate but created after him, so a rule of first come, first credited would
    // name the mate. Two helpers finish in 1.5 seconds, inside the 1.6 run below.
    PlayerControl* player = AddPlayer({-0.5f, 0, 0});
    RescueRecorder rescues;
    StartWithFallen(fallen);
    Run(1.6f);
    ASSERT_EQ(RescueRecorder::heard.size(), 1u);
    EXPECT_EQ(RescueRecorder::heard[0].second, static_cast<HumanBase*>(player));
    EXPECT_EQ(match->gameDataCount.helpHuman, 1);
    (void)mate;
}

TEST_F(LevelObjectsTest, LeavingTheRadiusKeepsTheProgress) {
    HumanBase* fallen = AddAI("Fallen");
    HumanBase* mate = AddAI("Mate", {0.5f, 0, 0});
    RescueRecorder rescues;
    HelpRebone* point = StartWithFallen(fallen);
    // Brings the progress to 2 of the 3 seconds needed.
    Run(2.0f);
    mate->transform().SetPosition({3, 0, 0});
    Run(0.1f);
    EXPECT_FALSE(mate->helpTarget);
    // Longer than a whole rescue, so progress that went on growing or drained away while nobody
    // was near would show. The 1.1 seconds after the return then complete it: 2 + 1.1 = 3.1.
    Run(5.0f);
    EXPECT_NEAR(point->timer.timer, 2.0f, 0.05f);
    mate->transform().SetPosition({0.5f, 0, 0});
    Run(1.1f);
    EXPECT_EQ(RescueRecorder::heard.size(), 1u);
}

TEST_F(LevelObjectsTest, AWallBetweenBlocksTheRescue) {
    HumanBase* fallen = AddAI("Fallen");
    HumanBase* mate = AddAI("Mate", {0.9f, 0, 0});
    // Fills x from 0.4 to 0.5, between the fallen character at 0 and the mate at 0.9. The run
    // below outlasts a single-handed rescue, and a timer of exactly 0 shows that none began.
    AddWall({0.45f, 0, 0}, {0.1f, 2, 2});
    RescueRecorder rescues;
    HelpRebone* point = StartWithFallen(fallen);
    Run(4.0f);
    EXPECT_TRUE(RescueRecorder::heard.empty());
    EXPECT_EQ(point->timer.timer, 0.0f);
    EXPECT_FALSE(mate->helpTarget);
}

TEST_F(LevelObjectsTest, TheKillerNeverRescues) {
    HumanBase* fallen = AddAI("Fallen");
    HumanBase* killer = AddAI("Killer", {0.5f, 0, 0});
    // At this distance a survivor does rescue in the tests above, so the side alone makes the
    // difference.
    killer->playerType = PlayerType::Zombie;
    HelpRebone* point = StartWithFallen(fallen);
    Run(1.0f);
    EXPECT_EQ(point->timer.timer, 0.0f);
}

// Two helpers bring about 1 second of progress in the first 0.5. The mate then needs about 2 more
// on his own, which the 3-second run covers. The player stands closer and would have had the
// credit had he stayed a survivor.
TEST_F(LevelObjectsTest, AHelperWhoTurnsKillerLeavesTheRescueAndItsCredit) {
    HumanBase* fallen = AddAI("Fallen");
    HumanBase* mate = AddAI("Mate", {0.6f, 0, 0});
    PlayerControl* player = AddPlayer({-0.5f, 0, 0});
    RescueRecorder rescues;
    StartWithFallen(fallen);
    Run(0.5f);
    // Makes sure the player really was helping; otherwise the cleared target below would prove
    // nothing.
    ASSERT_EQ(player->helpTarget.Get(), fallen);
    player->playerType = PlayerType::Zombie;  // the reveal chose the player
    Run(0.1f);
    EXPECT_FALSE(player->helpTarget);
    Run(3.0f);
    ASSERT_EQ(RescueRecorder::heard.size(), 1u);
    EXPECT_EQ(RescueRecorder::heard[0].second, mate);
    EXPECT_EQ(match->gameDataCount.helpHuman, 0);
}

// ---- start points ----

TEST_F(LevelObjectsTest, RandomStartPointsAreDistinct) {
    // The seeds share one world, so each pass has to clear it before the next begins.
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        world.random().Seed(seed);
        // Far from the points, so a character that was not placed shows up as 100 in the sorted
        // list.
        PlayerControl* player = AddPlayer({100, 0, 100});
        engine::GameObject* aiRoot = world.CreateObject("AIs");
        std::vector<HumanBase*> ais;
        for (int i = 0; i < 4; ++i) {
            HumanBase* ai = AddAI("AI" + std::to_string(i), {100, 0, 100});
            ai->transform().SetParent(&aiRoot->transform());
            ai->gameObject().AddComponent<engine::NavAgent>();
            ais.push_back(ai);
        }
        AddController();
        engine::GameObject* points = world.CreateObject("RandomPos");
        // Five points for one player and four AIs: each point must be taken exactly once. Two
        // characters on one point would give a list such as 0, 1, 1, 3, 4.
        for (int i = 0; i < 5; ++i)
            world.CreateObject("P" + std::to_string(i), &points->transform())->transform().SetPosition({float(i), 0, 0});
        points->SetActive(false);
        points->AddComponent<PlayerRandomPos>()->ais = aiRoot;
        points->SetActive(true);
        Run(2 * kFrame);
        std::vector<float> xs{player->transform().position().x};
        for (HumanBase* ai : ais) xs.push_back(ai->transform().position().x);
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 4})) << "seed " << seed;
        EXPECT_EQ(world.Find("RandomPos"), nullptr);
        for (auto& o : world.objects()) world.Destroy(o.get());
        // The static pointer would otherwise still refer to the destroyed player when the next
        // pass creates a new one.
        PlayerControl::Instance = nullptr;
        Run(kFrame);
    }
}

// ---- characters caught from the start ----

TEST_F(LevelObjectsTest, StartDeadCatchesOnEngineTimeEvenWhileFrozen) {
    AddPlayer();
    HumanBase* a = AddAI("A");
    HumanBase* b = AddAI("B");
    AddReveal(true, 1000);
    AddController();
    // Taken once the controller is there, so the check below compares against the real starting
    // count, not a fixed number.
    const int live = GameManager::LiveHumanSize;
    engine::GameObject* g = world.CreateObject("StartDead");
    g->SetActive(false);
    auto* startDead = g->AddComponent<StartDeadTest>();
    startDead->beginSetDeadHumans = {a};
    g->SetActive(true);
    // The catch has to come between 0.1 and 0.2 seconds. Match speed is 0 at that point, so a
    // delay counted in match time would not run out.
    Run(0.1f);
    EXPECT_FALSE(a->IsDead);
    Run(0.1f);
    EXPECT_EQ(GameManager::Speed, 0.0f);
    EXPECT_TRUE(a->IsDead);
    EXPECT_FALSE(b->IsDead);
    EXPECT_EQ(GameManager::LiveHumanSize, live - 1);
    // One caught survivor must not end the match, as b and the player are still free.
    EXPECT_FALSE(GameManager::isWin || GameManager::isDead);
    EXPECT_FALSE(startDead->enabled());
}

// ---- growing dots ----

TEST_F(LevelObjectsTest, DotsGrowAndWrap) {
    engine::GameObject* g = world.CreateObject("Dots");
    g->SetActive(false);
    for (int i = 0; i < 3; ++i) world.CreateObject("D" + std::to_string(i), &g->transform());
    auto* dots = g->AddComponent<DynamicPoint>();
    // Set before activation, so the first step already uses this interval.
    dots->updateTime = 0.5f;
    g->SetActive(true);
    auto shown = [&] {
        int n = 0;
        for (engine::GameObject* c : dots->childs) n += c->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 1);
    std::vector<int> seen;
    Run(0.25f);  // sample between steps (the start delay is at most 0.1 s)
    for (int i = 0; i < 4; ++i) {
        Run(0.5f);
        seen.push_back(shown());
    }
    // Three dots give a cycle of four states, since after the full row comes a step with none
    // shown. The samples fall at 0.75, 1.25, 1.75 and 2.25 seconds, and the count was 1 before the
    // first of them.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 1}));
}

}  // namespace
