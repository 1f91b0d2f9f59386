// Switches, doors and rescues in real matches: every switch pressed opens the door and a
// survivor walking in escapes; two rescuers finish a rescue in half the time of one.
#include "ScenarioFixture.h"

#include <algorithm>

#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
#include "match/level_objects/HelpRebone.h"
#include "platform/render/MeshRenderer.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "progression/levels/LevelMapSettings.h"

namespace {

class DoorsAndRescues : public ScenarioTest {};

TEST_F(DoorsAndRescues, PressingEverySwitchOpensTheDoorAndASurvivorWalkingInEscapes) {
    ScenarioMatch m(3);
    ASSERT_TRUE(m.LoadLevel(1));
    m.match->SetAutoplay(true);
    const int switches = static_cast<int>(m.controller().ButtonProps().size());
    ASSERT_EQ(switches, 3);
    m.Tap();
    ASSERT_TRUE(m.RunUntil([&] { return m.Events(MatchEventKind::DoorOpen) > 0; }, 50));
    EXPECT_EQ(m.Events(MatchEventKind::Press), switches);
    EXPECT_EQ(m.controller().ButtonSize(), 0);
    // Once the doors are down the doorway is walkable: a path leads out onto the floor beyond.
    const Door* door = m.controller().upDoor();
    const engine::Vector3 beyond = door->transform().position() + door->dirdir * 1.5f;
    auto walkableOut = [&] {
        engine::NavPath path;
        return m.match->navigation().surface()->CalculatePath(PlayerControl::Instance->Position(), beyond,
                                                             engine::kNavAllAreas, path) ==
               engine::NavPathStatus::Complete;
    };
    ASSERT_TRUE(m.RunUntil(walkableOut, 5));
    ASSERT_TRUE(m.RunUntil([&] { return PlayerControl::Instance->IsWin; }, 40));
    EXPECT_GE(m.Events(MatchEventKind::Escape), 1);
    // The escaped player walks on out through the doorway (until the dance 0.6 s later).
    const engine::Vector3 out = m.controller().upDoor()->dirdir;
    const engine::Vector3 before = PlayerControl::Instance->Position();
    m.RunFrames(20);
    EXPECT_GT(engine::Vector3::Dot(PlayerControl::Instance->Position() - before, out), 0.2f);
    EXPECT_TRUE(m.RunUntil([&] { return m.match->Over(); }, 5));
    EXPECT_TRUE(GameManager::isWin);
}

TEST_F(DoorsAndRescues, ASurvivorInTheDoorwayWhenTheLastSwitchGoesDownMustWalkInAgain) {
    ScenarioMatch m(5);
    ASSERT_TRUE(m.LoadMap("name: Doorway\nkiller: no\ndoor A: a\nmap:\n"
                          "#######\n"
                          "#.a.&.#\n"
                          "#.....#\n"
                          "#..@..#\n"
                          "###A###\n"));
    m.Tap();
    m.RunFrames(10);
    // The player stands still inside the door's reach; the AI survivor presses the switch.
    HumanBase* player = PlayerControl::Instance;
    ButtonProp* button = m.controller().ButtonProps().front();
    button->PlayAction(m.Character("AI1"));
    m.RunFrames(30);
    EXPECT_EQ(m.controller().ButtonSize(), 0);
    EXPECT_FALSE(player->IsWin);
    for (const MatchEvent& e : m.timeline().events())
        EXPECT_FALSE(e.kind == MatchEventKind::Escape && e.subjectIsPlayer);
}

// A body lies caught from the start; the rescuers stand beside it (held still) or away.
constexpr const char* kRescueMap =
    "name: Rescue\nkiller: no\ndoor A: a\nmap:\n"
    "###########\n"
    "#.........#\n"
    "#...@%&...#\n"
    "#.........#\n"
    "#.a.......#\n"
    "#####A#####\n";

float RescueSeconds(int rescuers) {
    ScenarioMatch m(11);
    EXPECT_TRUE(m.LoadMap(kRescueMap));
    HumanBase* body = m.Character("AI1");
    HumanBase* helper = m.Character("AI2");
    // Caught 0.12 s after the start, the rescue point follows 0.3 s later, both while the
    // match waits for the first tap.
    m.RunFrames(40);
    EXPECT_TRUE(body->IsDead);
    helper->SetStop(true);
    const engine::Vector3 at = body->Position();
    PlayerControl::Instance->transform().SetPosition(at + engine::Vector3(0, 0, -0.5f));
    helper->transform().SetPosition(rescuers == 2 ? at + engine::Vector3(0, 0, 0.5f) : at + engine::Vector3(2, 0, 3));
    m.Tap();
    EXPECT_TRUE(m.RunUntil([&] { return m.Events(MatchEventKind::Rescue) > 0; }, 10));
    EXPECT_FALSE(body->IsDead);
    return m.TimeOf(MatchEventKind::Rescue);
}

TEST_F(DoorsAndRescues, TwoRescuersFinishARescueInHalfTheTime) {
    const float one = RescueSeconds(1);
    const float two = RescueSeconds(2);
    EXPECT_NEAR(one, 3.0f, 0.1f);
    EXPECT_NEAR(two, 1.5f, 0.1f);
}

}  // namespace

namespace {
// Found by the level-map fuzz target: a map that parses must make a scene the game loads.
TEST_F(DoorsAndRescues, ARandomStartInALevelWithoutAIMakesASceneThatLoads) {
    ScenarioMatch m(1);
    EXPECT_TRUE(m.LoadMap("name: Alone\nkiller: no\ndoor A: a\nmap:\n#######\n#@.a?.#\n#.....#\n###A###\n"));
}
}  // namespace

// A caught survivor's rescue point floats a small marker over it. The marker is a plane
// (10 m across at scale one): grown by its pulse to scale one, it stood as a slab of flat
// cyan over the level, hiding walls, floors and the player.
TEST_F(DoorsAndRescues, TheRescueMarkerStaysSmallWhileItPulses) {
    ScenarioMatch m(1);
    ForcePlayerSide(false);
    ASSERT_TRUE(m.LoadLevel(2));
    m.match->SetAutoplay(true);
    m.Tap();
    ASSERT_TRUE(m.RunUntil([&] { return m.Events(MatchEventKind::Catch) > 0; }, 60)) << "nobody was caught";
    float largest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        m.RunFrames(1);
        HelpRebone* point = m.world.FindObjectOfType<HelpRebone>();
        engine::Transform* marker = point ? point->transform().Find("panelRoot") : nullptr;
        if (!marker || !marker->gameObject().activeInHierarchy()) continue;
        const auto* renderer = marker->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const engine::Vector3 size = engine::Vector3::Scale(renderer->mesh()->bounds().size(), marker->lossyScale());
        largest = std::max({largest, size.x, size.y, size.z});
    }
    EXPECT_GT(largest, 0) << "the marker showed";
    EXPECT_LT(largest, 1.5f) << "the marker is a marker, not a wall of colour";
}
