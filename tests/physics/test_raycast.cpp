/*
 * Casts rays at boxes, spheres and capsules of known size and compares the hits with distances
 * worked out by hand. The first tests share one scene lined up along +z, so that mask, length and
 * trigger settings decide which object answers; the later ones build their own. Moves and turns
 * made through a transform reach the queries only after a sync, while enabling and activating show
 * at once. The last test does without the fixture because it controls the lifetimes of the world
 * and its physics itself.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/math/Quaternion.h"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::MaskOf;
using engine::RaycastHit;

class RaycastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // Along +z from the origin: a wall at z = 5 (face at 4.5), ground under everything,
        // a window at z = 3 (face at 2.75) and a trigger volume at z = 2.
        Box("Wall", {0, 1, 5}, {4, 2, 1}, "Wall");
        // Centre -0.5 plus half height 0.5 puts the top at y = 0, so an eye at y = 1 is exactly 1
        // above it.
        Box("Ground", {0, -0.5f, 5}, {20, 1, 20}, "Ground");
        Box("Window", {0, 1, 3}, {2, 1, 0.5f}, "Window");
        auto* trigger = Box("Trigger", {0, 1, 2}, {1, 1, 1});
        trigger->isTrigger = true;
    }
};

// Every case looks from the same eye, so a distance is the near face's z: the trigger at 2 with
// half depth 0.5 gives 1.5. The two lengths 4.49 and 4.5 show that the limit itself still counts
// as a hit. A zero direction or a negative length must report no hit.
TEST_F(RaycastTest, FirstHitHonoursMaskLengthAndTriggers) {
    const Vector3 eye{0, 1, 0};
    const struct {
        const char* label;
        Vector3 direction;
        float maxDistance;
        LayerMask mask;
        engine::QueryTriggers triggers;
        const char* expected;  // "" for no hit
        float distance;
    } cases[] = {
        {"nearest collider wins (a trigger counts)", {0, 0, 1}, 100, engine::kAllLayers, engine::QueryTriggers::Collide, "Trigger", 1.5f},
        {"triggers can be left out", {0, 0, 1}, 100, engine::kAllLayers, engine::QueryTriggers::Ignore, "Window", 2.75f},
        {"mask skips the nearer layers", {0, 0, 1}, 100, MaskOf({"Wall"}), engine::QueryTriggers::Collide, "Wall", 4.5f},
        {"too short to reach", {0, 0, 1}, 4.49f, MaskOf({"Wall"}), engine::QueryTriggers::Collide, "", 0},
        {"exactly long enough", {0, 0, 1}, 4.5f, MaskOf({"Wall"}), engine::QueryTriggers::Collide, "Wall", 4.5f},
        {"length need not be normalised", {0, 0, 7}, 100, MaskOf({"Wall"}), engine::QueryTriggers::Collide, "Wall", 4.5f},
        {"straight down onto the ground", {0, -1, 0}, 1.5f, MaskOf({"Ground"}), engine::QueryTriggers::Collide, "Ground", 1.0f},
        {"mask with no collider on it", {0, 0, 1}, 100, MaskOf({"UI"}), engine::QueryTriggers::Collide, "", 0},
        {"empty mask", {0, 0, 1}, 100, 0u, engine::QueryTriggers::Collide, "", 0},
        {"pointing away", {0, 0, -1}, 100, MaskOf({"Wall"}), engine::QueryTriggers::Collide, "", 0},
        {"zero direction", {0, 0, 0}, 100, engine::kAllLayers, engine::QueryTriggers::Collide, "", 0},
        {"negative length", {0, 0, 1}, -1, engine::kAllLayers, engine::QueryTriggers::Collide, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        const bool found = physics.Raycast(eye, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // An assert, not an expect: on a mismatch the test ends here, before the lines below read
        // a collider that may not have been set.
        ASSERT_EQ(found, c.expected[0] != '\0');
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // Distances are in world units, not multiples of the direction given. For {0, 0, 7} the
        // wall is still 4.5 away, so the expected point must be built from the unit vector.
        const Vector3 unit = c.direction.Normalized();
        EXPECT_NEAR((hit.point - (eye + unit * c.distance)).Magnitude(), 0, 1e-4f);
        EXPECT_LT(engine::Vector3::Dot(hit.normal, unit), 0) << "the normal faces the ray";
    }
}

// The ray starts at the window's centre, with the window in the mask, so only the starting point
// can explain why it is passed over.
TEST_F(RaycastTest, RayStartingInsideAColliderPassesThroughIt) {
    // From inside the window, the window is not hit; the wall behind it is.
    EXPECT_EQ(RayHitName({0, 1, 3}, {0, 0, 1}, 100, MaskOf({"Window", "Wall"})), "Wall");
}

// The distances follow from the shapes. The ray 0.6 off the ball's centre meets it sqrt(1 - 0.36)
// = 0.8 before the centre, so 10 - 0.8. The pill is 3 high, so its top is at 1.5. The lying
// capsule's cap centres are 1.5 from the middle, so x = 31.3 is still over its straight part and
// the top there is at y = 0.5.
TEST_F(PhysicsFixture, SpheresCapsulesAndTurnedBoxesAreHitOnTheirSurface) {
    Sphere("Ball", {0, 0, 10}, 1);
    Capsule("Pill", {10, 0, 0}, 0.5f, 3);  // upright: caps' centres at y = ±1
    auto* turned = Box("Turned", {-10, 0, 0}, {2, 2, 2});
    turned->transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
    // Turned a quarter about y, local +z points along world +x.
    auto* offset = Box("Offset", {20, 0, 0}, {1, 1, 1});
    offset->center = {0, 0, 2};
    offset->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* lying = Capsule("Lying", {30, 0, 0}, 0.5f, 4);
    lying->direction = 2;
    lying->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // The turns above were made after the objects were created, so they must be synced before the
    // first ray.
    physics.SyncTransforms();
    const struct {
        const char* label;
        Vector3 origin, direction;
        const char* expected;
        float distance;
    } cases[] = {
        {"sphere front", {0, 0, 0}, {0, 0, 1}, "Ball", 9},
        {"sphere grazed off centre", {0.6f, 0, 0}, {0, 0, 1}, "Ball", 10 - 0.8f},
        {"capsule side", {0, 0, 0}, {1, 0, 0}, "Pill", 9.5f},
        {"capsule cap from above", {10, 5, 0}, {0, -1, 0}, "Pill", 5 - 1.5f},
        {"capsule missed past the cap", {10, 2.1f, -5}, {0, 0, 1}, "", 0},
        {"turned box: its edge points at us", {0, 0, 0}, {-1, 0, 0}, "Turned", 10 - std::sqrt(2.0f)},
        {"centre offset turns with the object", {22, 5, 0}, {0, -1, 0}, "Offset", 4.5f},
        {"nothing where the unturned offset would be", {20, 5, 2}, {0, -1, 0}, "", 0},
        {"lying capsule turned along x", {31.3f, 5, 0}, {0, -1, 0}, "Lying", 4.5f},
        {"lying capsule no longer along z", {30, 5, 1.3f}, {0, -1, 0}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        const bool found = physics.Raycast(c.origin, c.direction, hit);
        ASSERT_EQ(found, c.expected[0] != '\0');
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
}

TEST_F(PhysicsFixture, CollidersFollowTransformsScaleAndParents) {
    auto* box = Box("Crate", {0, 0, 10}, {1, 1, 1});
    // Moved by hand: queries see the move after a sync (the end of every frame is one).
    box->transform().SetPosition({0, 0, 20});
    // The collider is still at z = 10, behind the ray's start at 15, so nothing is hit until the
    // step below has synced the move.
    EXPECT_EQ(RayHitName({0, 0, 15}, {0, 0, 1}), "");
    Steps(1);
    EXPECT_EQ(RayHitName({0, 0, 15}, {0, 0, 1}), "Crate");

    // With automatic syncing on, the query sees the move at once.
    physics.SetAutoSyncTransforms(true);
    box->transform().SetPosition({0, 0, 30});
    EXPECT_EQ(RayHitName({0, 0, 25}, {0, 0, 1}), "Crate");
    // Switched off again so that the parent and scale changes below depend on the explicit sync.
    physics.SetAutoSyncTransforms(false);

    // Scale grows the box; a parent's move carries its child's collider.
    box->transform().SetLocalScale({1, 1, 4});
    engine::GameObject* holder = Object("Holder", {5, 0, 0});
    // With false the local position is kept, so the box lands at world (5, 0, 30) and the ray has
    // to start at x = 5.
    box->transform().SetParent(&holder->transform(), false);
    box->center = {0, 0, 0.5f};  // local units: 2 world units along the scaled z
    physics.SyncTransforms();
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 30 + 2 - 2, 1e-3f) << "centre 30 + 2 along z, half depth 2";
}

TEST_F(PhysicsFixture, DisabledOrInactiveCollidersAreNotHit) {
    auto* wall = Box("Wall", {0, 0, 5}, {2, 2, 1});
    Box("Back", {0, 0, 10}, {2, 2, 1});
    // No step or sync stands between these switches and the rays: a collider leaves and rejoins
    // the queries as soon as it is switched.
    wall->SetEnabled(false);
    EXPECT_EQ(RayHitName({0, 0, 0}, {0, 0, 1}), "Back");
    wall->SetEnabled(true);
    EXPECT_EQ(RayHitName({0, 0, 0}, {0, 0, 1}), "Wall");
    wall->gameObject().SetActive(false);
    EXPECT_EQ(RayHitName({0, 0, 0}, {0, 0, 1}), "Back");
    // Made active again first; otherwise the last check would pass merely because the wall was
    // inactive. Destruction itself waits for the end of the frame, hence the step.
    wall->gameObject().SetActive(true);
    world.Destroy(&wall->gameObject());
    Steps(1);
    EXPECT_EQ(RayHitName({0, 0, 0}, {0, 0, 1}), "Back");
}

TEST(PhysicsWorldTest, AdoptsCollidersMadeBeforeItAndLetsGoWhenDestroyedFirst) {
    engine::World world;
    auto* g = world.CreateObject("Early");
    g->AddComponent<engine::BoxCollider>();
    {
        engine::PhysicsWorld physics(world);
        EXPECT_EQ(physics.colliderCount(), 1);
        EXPECT_EQ(engine::PhysicsWorld::Of(world), &physics);
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::physics::Raycast({0, 0, -5}, {0, 0, 1}, hit)) << "through the current world";
    }
    EXPECT_EQ(engine::PhysicsWorld::Of(world), nullptr);
    EXPECT_FALSE(g->GetComponent<engine::BoxCollider>()->inPhysicsWorld());
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
}

}  // namespace
}  // namespace physics_test
