/*
 * Sends navigation agents over small test levels and checks where they go, how fast, and what
 * holds them back. Most tests build a surface, place agents, give them a destination or a
 * velocity, step the world in frames of 1/60 s and read the result from the agent and its
 * transform. The surface has to exist before SetDestination is accepted, and a path is planned
 * only at the next crowd update, so a frame must pass before it can be read. The transform is
 * shared: the crowd writes it while an agent walks, and a test may write it too, to play a jump or
 * move an agent by hand.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "NavLevels.h"

namespace navigation_test {
namespace {

using engine::NavAgent;
using engine::NavPathStatus;

class AgentTest : public NavFixture {};

TEST_F(AgentTest, WalksAroundAWallToItsDestination) {
    Build(WallWithGap());
    NavAgent* a = Agent("Survivor", {0, 0, -5});
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    EXPECT_TRUE(a->pathPending()) << "planned at the next crowd update";
    Frames(1);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
    // Round the wall's end at x = 6 the way is at least 2 × √(6² + 5²), about 15.6.
    EXPECT_GT(a->remainingDistance(), 14) << "the way round, not the straight 10";
    float closestToWall = 10;
    ASSERT_TRUE(RunUntil([&] {
        const Vector3 p = a->transform().position();
        // Sampled only beside the wall. In the gap beyond x = 6 the agent has to cross z = 0,
        // which would bring the minimum to zero.
        if (p.x < 6) closestToWall = std::min(closestToWall, std::fabs(p.z));
        // The speed is checked as well, so that the position is read after the agent has settled
        // and not while it is still rolling in.
        return a->remainingDistance() < 0.1f && a->velocity().Magnitude() < 0.05f;
    }));
    EXPECT_LT(Flat(a->transform().position(), {0, 0, 5}), 0.15f);
    // 0.25 is half the wall's thickness, so anything less would put the agent's centre inside it.
    EXPECT_GT(closestToWall, 0.25f) << "never walked into the wall";
}

// Plays the game's part in a window jump: wait for the agent to reach the link, carry it over by
// hand, then hand it back. This works because Agent() turns automatic traversal off.
TEST_F(AgentTest, SurvivorWaitsAtTheWindowForItsJumpAndGoesOn) {
    Build(RoomsWithWindow());
    NavAgent* a = Agent("Survivor", {0, 0, -5}, kSurvivorMask);
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    ASSERT_TRUE(RunUntil([&] { return a->isOnOffMeshLink(); }));
    const engine::OffMeshLinkData link = a->currentOffMeshLinkData();
    ASSERT_TRUE(link.valid);
    EXPECT_LT(Flat(link.startPos, {0, 0, -1.2f}), 0.3f);
    EXPECT_LT(Flat(link.endPos, {0, 0, 1.2f}), 0.3f);
    EXPECT_LT(Flat(a->transform().position(), link.startPos), 0.01f) << "waits at the link's start";
    // Nothing moves it while the game's jump runs; the jump sets the position itself.
    Frames(20);
    EXPECT_TRUE(a->isOnOffMeshLink());
    // Ten steps of 0.24 units cover the link's 2.4, with a frame after each so that the crowd runs
    // while the position is being set from outside.
    for (int i = 1; i <= 10; ++i) {
        a->transform().SetPosition(Vector3::Lerp(link.startPos, link.endPos, i / 10.0f));
        Frames(1);
    }
    // Gives the agent back to the crowd at the far end. No new destination is set afterwards: the
    // old path has to carry on from there.
    a->CompleteOffMeshLink();
    EXPECT_FALSE(a->isOnOffMeshLink());
    EXPECT_LT(Flat(a->transform().position(), link.endPos), 0.05f);
    ASSERT_TRUE(RunUntil([&] { return a->remainingDistance() < 0.1f && a->velocity().Magnitude() < 0.05f; }));
    EXPECT_LT(Flat(a->transform().position(), {0, 0, 5}), 0.15f);
}

// Mask 7 lacks bit 3, the window area. SetDestination still succeeds, but the path is partial and
// ends on the killer's own side, where it stays for the full 4 s.
TEST_F(AgentTest, KillerNeverTakesTheWindow) {
    Build(RoomsWithWindow());
    NavAgent* k = Agent("Killer", {0, 0, -5}, kKillerMask);
    ASSERT_TRUE(k->SetDestination({0, 0, 5}));
    Frames(240);
    EXPECT_FALSE(k->isOnOffMeshLink());
    EXPECT_LT(k->transform().position().z, -0.5f);
    EXPECT_EQ(k->pathStatus(), NavPathStatus::Partial);
}

TEST_F(AgentTest, WithAutomaticTraversalTheCrowdCarriesItAcross) {
    Build(RoomsWithWindow());
    NavAgent* a = Agent("Survivor", {0, 0, -5}, kSurvivorMask);
    // Overrides the false set by Agent(); nothing here calls CompleteOffMeshLink, so the crowd has
    // to finish the crossing itself.
    a->autoTraverseOffMeshLink = true;
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    ASSERT_TRUE(RunUntil([&] { return a->transform().position().z > 4.8f; }));
}

TEST_F(AgentTest, ADoorHoldsAgentsBackUntilItOpens) {
    Build(RoomsWithDoor());
    NavAgent* a = Agent("Survivor", {0, 0, -5});
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    Frames(180);
    EXPECT_LT(a->transform().position().z, -0.5f);
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
    // The destination is not set again. Opening the door has to make the agent replan by itself,
    // turning the partial path into a complete one.
    ASSERT_TRUE(navigation.SetDoorOpen(kDoorId, true));
    ASSERT_TRUE(RunUntil([&] { return a->transform().position().z > 4.8f; }, 300)) << "replanned through the doorway";
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
}

TEST_F(AgentTest, SteeringCannotPushThroughAClosedDoor) {
    Build(RoomsWithDoor());
    NavAgent* player = Agent("Player", {0, 0, -3});
    // The velocity is given again before every frame, because an agent brakes as soon as a frame
    // passes without it.
    auto steer = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            player->SetVelocity({0, 0, 3});
            Frames(1);
        }
    };
    // 120 frames at 3 units/s are 6 units, enough to go from z = -3 to 3 if nothing were in the
    // way. There is no path here, so it is the surface itself that stops the agent.
    steer(120);
    EXPECT_LT(player->transform().position().z, -0.4f);
    ASSERT_TRUE(navigation.SetDoorOpen(kDoorId, true));
    steer(120);
    EXPECT_GT(player->transform().position().z, 2);
}

TEST_F(AgentTest, VelocityDrivesItAndReleaseBrakesIt) {
    Build(WallWithGap());
    NavAgent* a = Agent("Player", {0, 0, -5});
    a->braking = 8;
    for (int i = 0; i < 30; ++i) {
        a->SetVelocity({2, 0, 0});
        Frames(1);
    }
    EXPECT_NEAR(a->transform().position().x, 1, 0.02f) << "2 units/s for half a second";
    EXPECT_NEAR(a->velocity().x, 2, 1e-3f);
    Frames(1);  // released
    // One frame of braking at 8 takes off 8/60, leaving about 1.87. A full stop needs 2/8 = 0.25
    // s, or 15 frames, so the 30 frames below are ample.
    EXPECT_NEAR(a->velocity().Magnitude(), 2 - 8 * kFrame, 0.02f);
    Frames(30);
    EXPECT_LT(a->velocity().Magnitude(), 1e-3f);
    // The braking distance is 2²/(2 × 8) = 0.25, so the agent should halt near x = 1.25.
    EXPECT_LT(a->transform().position().x, 1.3f) << "stopped within v²/2b of the release";
    // Steering into the wall: the agent is kept on the surface, short of the wall.
    for (int i = 0; i < 180; ++i) {
        a->SetVelocity({0, 0, 3});
        Frames(1);
    }
    // The wall's face is at z = -0.25, and the agent's centre has to stay at least 0.3 further
    // out. Unhindered, the 180 frames would have moved it 9 units.
    EXPECT_LT(a->transform().position().z, -0.25f - 0.3f);
}

TEST_F(AgentTest, StopsAtItsStoppingDistance) {
    Build(Floor());
    NavAgent* a = Agent("Ai", {-6, 0, 0});
    a->stoppingDistance = 1.5f;
    // Set every frame, as AI code does: the path in hand is kept, the agent arrives.
    ASSERT_TRUE(RunUntil([&] {
        a->SetDestination({4, 0, 0});
        // The pending check matters at the start: the agent is still at rest then, and speed alone
        // would count as having arrived before the first step.
        return !a->pathPending() && a->velocity().Magnitude() < 0.01f;
    }, 600));
    EXPECT_TRUE(a->hasPath()) << "arriving keeps the path";
    EXPECT_NEAR(a->remainingDistance(), 1.5f, 0.3f);
    // On an open floor the path is a straight line, so the remaining distance must match the
    // distance measured on the ground.
    EXPECT_NEAR(Flat(a->transform().position(), {4, 0, 0}), a->remainingDistance(), 0.05f);
}

TEST_F(AgentTest, ResetPathStopsItShort) {
    Build(Floor());
    NavAgent* a = Agent("Ai", {-6, 0, 0});
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    Frames(30);
    // Drops the path at once, without a frame in between, but the agent keeps its speed and needs
    // the frames below to brake.
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0);
    Frames(60);
    EXPECT_LT(a->velocity().Magnitude(), 1e-3f);
    EXPECT_LT(a->transform().position().x, 0);
}

TEST_F(AgentTest, MoveSlidesAlongTheSurfaceAndStopsAtWalls) {
    Build(WallWithGap());
    NavAgent* a = Agent("Ai", {0, 0, -5});
    Frames(1);
    a->Move({3, 0, 0});
    EXPECT_NEAR(a->transform().position().x, 3, 1e-3f) << "at once";
    // The steps add up to 10 units, which would end at z = 5 beyond the wall. No frames run
    // between them, so Move has to clamp each step itself.
    for (int i = 0; i < 50; ++i) a->Move({0, 0, 0.2f});  // small steps, as a frame's motion is
    const float z = a->transform().position().z;
    EXPECT_LT(z, -0.25f);
    EXPECT_GT(z, -1.0f) << "as far as the wall's clearance";
}

TEST_F(AgentTest, MovingTheObjectByHandPlacesTheAgent) {
    Build(Floor());
    NavAgent* a = Agent("Ai", {0, 0, 0});
    Frames(1);
    a->transform().SetPosition({5, 0, -5});
    Frames(1);
    EXPECT_LT(Flat(a->transform().position(), {5, 0, -5}), 0.01f);
    ASSERT_TRUE(a->SetDestination({5, 0, 5}));
    Frames(30);
    // If the crowd still had the agent at the origin, the walk would start there and x would not
    // stay at 5.
    EXPECT_NEAR(a->transform().position().x, 5, 0.05f) << "walks on from where it was put";
    EXPECT_GT(a->transform().position().z, -5);
}

TEST_F(AgentTest, AgentsStepAroundEachOther) {
    Build(Floor());
    NavAgent* a = Agent("A", {-5, 0, 0});
    NavAgent* b = Agent("B", {5, 0, 0});
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-5, 0, 0}));
    float closest = 100;
    // Both walk the same line in opposite directions, so they must meet. The distance is taken
    // after each frame because the closest moment lies somewhere in the middle.
    for (int i = 0; i < 360; ++i) {
        Frames(1);
        closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
    }
    EXPECT_GT(closest, 0.8f) << "radii 0.5 each: they pass without walking through each other";
    EXPECT_LT(Flat(a->transform().position(), {5, 0, 0}), 0.3f);
    EXPECT_LT(Flat(b->transform().position(), {-5, 0, 0}), 0.3f);
}

// The game's characters (radius 0.3, speed 2.6) crossing a circle to the opposite side, round
// one standing in the middle: each sees the others only within a short range, and still they
// steer round before touching (pushing apart alone lets them overlap) and everyone gets there.
TEST_F(AgentTest, ACrowdCrossingPathsStepsAroundEachOtherAndAroundOneStandingStill) {
    Build(Floor());
    constexpr int kWalkers = 8;
    constexpr float kCircle = 4;
    std::vector<NavAgent*> agents;
    std::vector<Vector3> goals;
    for (int i = 0; i < kWalkers; ++i) {
        const float angle = 2 * 3.14159265f * static_cast<float>(i) / kWalkers;
        const Vector3 start{kCircle * std::cos(angle), 0, kCircle * std::sin(angle)};
        agents.push_back(Agent("walker" + std::to_string(i), start));
        // The goal is the point opposite the start: walker 0 goes from (4, 0, 0) to (-4, 0, 0).
        // All the straight ways therefore meet at the origin, where the stander is. The stander
        // gets no goal, so the loops over goals stop at kWalkers.
        goals.push_back(start * -1.0f);
    }
    agents.push_back(Agent("stander", {0, 0, 0}));
    for (NavAgent* a : agents) {
        a->radius = 0.3f;
        a->speed = 2.6f;
    }
    Frames(1);
    for (int i = 0; i < kWalkers; ++i)
        ASSERT_TRUE(agents[static_cast<size_t>(i)]->SetDestination(goals[static_cast<size_t>(i)]));
    float closest = 100;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        // Starting j after i compares each pair once and never an agent with itself: 36 pairs for
        // nine agents. The stander counts too.
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(closest, Flat(agents[i]->transform().position(), agents[j]->transform().position()));
    }
    EXPECT_GT(closest, 0.6f) << "radii 0.3 each: they steer round each other before they touch";
    for (int i = 0; i < kWalkers; ++i)
        EXPECT_LT(Flat(agents[static_cast<size_t>(i)]->transform().position(), goals[static_cast<size_t>(i)]), 0.4f)
            << "walker " << i;
}

TEST_F(AgentTest, OffsetFacingAndSettingsFollowTheEditorValues) {
    Build(Floor());
    NavAgent* a = Agent("Ai", {0, 0, 0});
    a->baseOffset = 1;
    a->speed = 2;
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    Frames(60);
    const engine::Transform& t = a->transform();
    EXPECT_NEAR(t.position().y, 1, 0.15f) << "the object sits baseOffset above the surface";
    EXPECT_GT(engine::Vector3::Dot(t.forward(), {1, 0, 0}), 0.95f) << "turned to face its way";
    EXPECT_LE(a->velocity().Magnitude(), 2.01f);
    // Reaching 2 units/s at an acceleration of 8 takes 0.25 s at half speed on average, which
    // costs 0.25 units: 1.75 instead of 2.
    EXPECT_NEAR(t.position().x, 2 * (1 - 2.0f / 8 / 2), 0.25f) << "a second at 2 units/s less the run-up";
}

// A disabled agent leaves the crowd's count, refuses destinations and ignores velocities. Once
// enabled it takes a destination straight away, without waiting for a frame.
TEST_F(AgentTest, DisabledAgentsAreLeftAlone) {
    Build(Floor());
    NavAgent* a = Agent("Ai", {0, 0, 0});
    a->SetEnabled(false);
    EXPECT_FALSE(a->SetDestination({5, 0, 0}));
    a->SetVelocity({3, 0, 0});
    Frames(30);
    EXPECT_LT(Flat(a->transform().position(), {0, 0, 0}), 1e-4f);
    EXPECT_EQ(navigation.agentCount(), 0);
    a->SetEnabled(true);
    EXPECT_TRUE(a->SetDestination({5, 0, 0}));
}

TEST_F(AgentTest, AgentsMadeBeforeTheSurfaceArePlacedWhenItIsBuilt) {
    NavAgent* a = Agent("Early", {3, 0.5f, 3});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({0, 0, 0}));
    // Stepping without a surface must do no harm; the agent simply stays unplaced.
    Frames(2);
    Build(Floor());
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_LT(a->transform().position().y, 0.2f) << "snapped down onto the floor";
    EXPECT_TRUE(a->SetDestination({0, 0, 0}));
}

// The fixture makes the system before any agent, so this test builds its own world to get the
// opposite order: the constructor has to pick up agents that already exist.
TEST(NavigationSystemTest, FindsAgentsMadeBeforeIt) {
    engine::World world;
    auto* g = world.CreateObject("Early");
    auto* a = g->AddComponent<NavAgent>();
    engine::NavigationSystem navigation(world);
    EXPECT_EQ(navigation.agentCount(), 1);
    ASSERT_TRUE(navigation.BuildSurface(Floor()));
    EXPECT_TRUE(a->isOnNavMesh());
    engine::NavHit hit;
    EXPECT_TRUE(engine::SamplePosition({1, 1, 1}, hit, 2)) << "through the current world";
}

}  // namespace
}  // namespace navigation_test
