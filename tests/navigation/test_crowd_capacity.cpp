// The crowd is sized to the level's agents and grows when more join than it has room for.
#include <string>
#include <vector>

#include "NavLevels.h"
#include "platform/core/Log.h"

namespace navigation_test {
namespace {

using engine::NavAgent;

class CrowdCapacityTest : public NavFixture {
protected:
    // Lines caught from the log by the sink, which writes into this object; TearDown therefore
    // removes it before the fixture is destroyed.
    std::vector<std::string> logLines;
    void SetUp() override {
        engine::log::SetSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override { engine::log::SetSink(nullptr); }

    // Lays agents out in rows of nine, 2 units apart, so that they start on the floor and clear of
    // each other: number 10 stands at x = -6, z = -6.
    NavAgent* AgentAt(int i) {
        const float x = -8.0f + 2.0f * static_cast<float>(i % 9);
        const float z = -8.0f + 2.0f * static_cast<float>(i / 9);
        return Agent("Agent" + std::to_string(i), {x, 0, z});
    }
};

TEST_F(CrowdCapacityTest, TheCrowdHasRoomForTheLevelsAgentsAndAFewMore) {
    // Made before the surface, because the crowd's size is worked out from the agents present when
    // it is built.
    for (int i = 0; i < 5; ++i) AgentAt(i);
    Build(Floor());
    EXPECT_EQ(navigation.crowdCapacity(), 5 + engine::NavigationSystem::kSpareAgents);
}

TEST_F(CrowdCapacityTest, AgentsBeyondItsRoomMakeItGrowAndAllOfThemWalk) {
    Build(Floor());
    const int first = navigation.crowdCapacity();
    std::vector<NavAgent*> agents;
    // Three times the room forces more than one growth; the first log line reports the first
    // doubling.
    for (int i = 0; i < 3 * first; ++i) agents.push_back(AgentAt(i));
    EXPECT_GE(navigation.crowdCapacity(), 3 * first);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.front(), "navigation: the crowd grows to " + std::to_string(2 * first) + " agents");
    // Every agent, old or new, is in the crowd and gets where it was sent.
    for (NavAgent* a : agents) {
        ASSERT_TRUE(a->isOnNavMesh()) << a->gameObject().name;
        const Vector3 p = a->transform().position();
        // Each goal is 1.5 units ahead, short of the next row 2 units away.
        ASSERT_TRUE(a->SetDestination({p.x, 0, p.z + 1.5f})) << a->gameObject().name;
    }
    Frames(120);
    for (NavAgent* a : agents) EXPECT_LT(a->remainingDistance(), 0.2f) << a->gameObject().name;
}

TEST(CrowdLimitTest, ACrowdNeverGrowsPastItsLimit) {
    engine::World world;
    // The second argument caps the crowd at 6. The agents that find no room are not placed on the
    // surface, and building and adding still succeed.
    engine::NavigationSystem navigation(world, 6);
    ASSERT_TRUE(navigation.BuildSurface(Floor()));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        auto* g = world.CreateObject("Agent" + std::to_string(i));
        g->transform().SetPosition({-8.0f + 2.0f * static_cast<float>(i), 0, 0});
        agents.push_back(g->AddComponent<NavAgent>());
    }
    EXPECT_EQ(navigation.crowdCapacity(), 6);
    int onSurface = 0;
    for (NavAgent* a : agents) onSurface += a->isOnNavMesh();
    EXPECT_EQ(onSurface, 6) << "the last two stay put";
}

}  // namespace
}  // namespace navigation_test
