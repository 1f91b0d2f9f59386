// Queries and triggers over a level large enough that the colliders fall into many cells of
// the physics grid: what they find, and the order they find it in, must not depend on where
// a collider sits in the grid.
#include <array>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Collider;

std::vector<std::string> Names(const std::array<Collider*, 32>& found, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(found[static_cast<std::size_t>(i)]->gameObject().name);
    return names;
}

// A 60 × 60 floor and two rows of posts at its far sides: enough colliders for the grid, and
// a grid of many cells.
class BroadPhaseTest : public PhysicsFixture {
protected:
    static constexpr int kPostsPerRow = 35;
    void SetUp() override {
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60}, "Ground");
        for (int i = 0; i < 2 * kPostsPerRow; ++i) {
            const float x = -27.0f + 1.6f * static_cast<float>(i % kPostsPerRow);
            Box("Post" + std::to_string(i), {x, 1, i < kPostsPerRow ? 27.0f : -27.0f}, {0.5f, 2, 0.5f}, "Wall");
        }
        ASSERT_GE(static_cast<std::size_t>(physics.colliderCount()), engine::PhysicsWorld::kGridFrom);
    }
};

TEST_F(BroadPhaseTest, OverlapListsCollidersInTheOrderTheyJoinedWhereverTheyStand) {
    // Made right to left, so that grid order (left to right) is the reverse of the world's.
    Sphere("East", {8, 1, 0}, 0.5f);
    Sphere("Middle", {0, 1, 0}, 0.5f);
    Sphere("West", {-8, 1, 0}, 0.5f);
    std::array<Collider*, 32> found{};
    const int all = physics.OverlapSphere({0, 1, 0}, 9, found, engine::MaskOf({"Default"}));
    EXPECT_EQ(Names(found, all), (std::vector<std::string>{"East", "Middle", "West"}));
    // A buffer too short keeps the first in that order, not the nearest cells'.
    const int two = physics.OverlapSphere({0, 1, 0}, 9, std::span<Collider*>(found.data(), 2), engine::MaskOf({"Default"}));
    EXPECT_EQ(Names(found, two), (std::vector<std::string>{"East", "Middle"}));
}

TEST_F(BroadPhaseTest, OfTwoCollidersMetAtTheSameDistanceTheEarlierIsHit) {
    // Both faces at x = 9.5, one either side of the ray, in different grid cells.
    const struct {
        const char* label;
        float firstZ;
    } cases[] = {{"earlier one below the ray", -0.5f}, {"earlier one above the ray", 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* first = Box("First", {10, 1, c.firstZ}, {1, 1, 1}, "Wall");
        auto* second = Box("Second", {10, 1, -c.firstZ}, {1, 1, 1}, "Wall");
        EXPECT_EQ(RayHitName({-20, 1, 0}, {1, 0, 0}, 40, engine::MaskOf({"Wall"})), "First");
        first->SetEnabled(false);
        second->SetEnabled(false);
    }
}

TEST_F(BroadPhaseTest, ACollidersNewPlaceCountsFromTheNextSync) {
    auto* crate = Box("Crate", {-20, 1, 0}, {1, 1, 1}, "Wall");
    const auto wall = engine::MaskOf({"Wall"});
    auto hitAt = [&](float x) { return RayHitName({x, 5, 0}, {0, -1, 0}, 10, wall); };
    crate->transform().SetPosition({20, 1, 0});
    EXPECT_EQ(hitAt(-20), "Crate") << "queries see the last sync";
    EXPECT_EQ(hitAt(20), "");
    physics.SyncTransforms();
    EXPECT_EQ(hitAt(-20), "");
    EXPECT_EQ(hitAt(20), "Crate");
    // Joining and leaving take effect at once, without a sync.
    auto* post = Object("Late", {-10, 1, -10}, "Wall")->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(RayHitName({-10, 5, -10}, {0, -1, 0}, 10, wall), "Late");
    post->SetEnabled(false);
    EXPECT_EQ(RayHitName({-10, 5, -10}, {0, -1, 0}, 10, wall), "");
}

TEST_F(BroadPhaseTest, TheFloorAndFarPostsAreFoundFromEveryCorner) {
    const auto ground = engine::MaskOf({"Ground"});
    for (const Vector3 corner : {Vector3{-29, 1, -29}, Vector3{29, 1, 29}, Vector3{0, 1, 0}, Vector3{-29, 1, 29}})
        EXPECT_EQ(RayHitName(corner, {0, -1, 0}, 3, ground), "Floor") << corner.x << ", " << corner.z;
    // A ray along the ring of posts from far outside the level meets the first of them.
    EXPECT_EQ(RayHitName({-100, 1, 27}, {1, 0, 0}, 200, engine::MaskOf({"Wall"})), "Post0");
    EXPECT_EQ(RayHitName({100, 1, 27}, {-1, 0, 0}, engine::kInfinity, engine::MaskOf({"Wall"})), "Post34");
    EXPECT_EQ(RayHitName({-100, 1, -27}, {1, 0, 0}, 200, engine::MaskOf({"Wall"})), "Post35");
}

TEST_F(BroadPhaseTest, TriggersAllOverTheLevelHearWhatEntersThem) {
    std::vector<TriggerLog*> logs;
    for (int i = 0; i < 6; ++i) {
        auto* zone = Box("Zone" + std::to_string(i), {-25.0f + 10 * static_cast<float>(i), 1, -20}, {1, 1, 1});
        zone->isTrigger = true;
        logs.push_back(zone->gameObject().AddComponent<TriggerLog>());
    }
    auto* walker = Capsule("Walker", {-25, 0.9f, -20}, 0.3f, 1.6f);
    for (int i = 0; i < 6; ++i) {
        walker->transform().SetPosition({-25.0f + 10 * static_cast<float>(i), 0.9f, -20});
        physics.FixedStep(world, 0.02f);
    }
    for (TriggerLog* log : logs) EXPECT_EQ(log->entered, std::vector<std::string>{"Walker"}) << log->gameObject().name;
}

}  // namespace
}  // namespace physics_test
