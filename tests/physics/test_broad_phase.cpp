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
    // What a set of probes finds: sphere overlaps and rays all over the level (and beyond it),
    // as names in the order found.
    std::vector<std::string> Probe() {
        std::vector<std::string> out;
        std::array<Collider*, 32> found{};
        for (int z = -40; z <= 40; z += 5) {
            for (int x = -40; x <= 40; x += 5) {
                const Vector3 at{static_cast<float>(x), 1, static_cast<float>(z)};
                const int n = physics.OverlapSphere(at, 3, found);
                for (const std::string& name : Names(found, n)) out.push_back(name);
                out.push_back("|" + RayHitName(at + Vector3{0, 5, 0}, {0, -1, 0}, 10));
                out.push_back(">" + RayHitName(at, {1, 0, 0.3f}, 12));
            }
        }
        return out;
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

// Colliders that move after the grid was built are searched among the movers: whatever moves
// (a few, or more than are checked one by one; near, far outside the level, back home), every
// probe must find what a grid rebuilt from scratch finds, in the same order.
TEST_F(BroadPhaseTest, MovedCollidersAreFoundAsAfterAFullRebuild) {
    std::vector<engine::SphereCollider*> walkers;
    for (int i = 0; i < 40; ++i)
        walkers.push_back(Sphere("Walker" + std::to_string(i), {-20.0f + static_cast<float>(i), 1, 0}, 0.4f));
    auto* door = Box("Door", {0, 1, 10}, {3, 2, 0.3f}, "Wall");
    const struct {
        const char* label;
        int moving;
        Vector3 offset;
    } cases[] = {
        {"a few walk", 3, {0.7f, 0, 1.3f}},
        {"many walk", 40, {-1.1f, 0, 2.6f}},
        {"they leave the level", 25, {90, 0, -70}},
        {"they come back", 40, {-90, 0, 70}},
        {"one grows over the level", 1, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (int i = 0; i < c.moving; ++i) {
            engine::Transform& t = walkers[static_cast<std::size_t>(i)]->transform();
            t.SetPosition(t.position() + c.offset * (1 + 0.05f * static_cast<float>(i)));
        }
        if (c.moving == 1) walkers[0]->radius = 40;
        door->transform().SetPosition(door->transform().position() + Vector3{0.5f, 0, 0});
        physics.SyncTransforms();
        const std::vector<std::string> refitted = Probe();
        physics.SetRebuildGridOnEveryMove(true);
        physics.SyncTransforms();
        const std::vector<std::string> rebuilt = Probe();
        physics.SetRebuildGridOnEveryMove(false);
        EXPECT_EQ(refitted, rebuilt);
        EXPECT_GT(rebuilt.size(), 289u * 2) << "the probes found something";
    }
}

}  // namespace
}  // namespace physics_test
