/*
 * Builds a four-object scene from JSON text, brings it live and checks by counts, rays and field
 * values that colliders and the body reached the physics world as written.
 */
#include <vector>

#include "PhysicsFixture.h"
#include "platform/data/SceneBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {
namespace {

// Colliders and bodies as a level file writes them; loading brings them into the physics
// world like any other component.
TEST_F(PhysicsFixture, CollidersAndBodiesLoadFromData) {
    engine::RegisterPhysicsComponents();
    const char* text = R"({"objects": [
      {"name": "Wall", "layer": "Wall", "position": [0, 1, 5],
       "components": [{"type": "BoxCollider", "size": [4, 2, 1], "center": [0, 0, -0.5]}]},
      {"name": "Coin", "position": [0, 1, 2],
       "components": [{"type": "SphereCollider", "radius": 0.25, "isTrigger": true}]},
      {"name": "Pillar", "position": [3, 0, 0],
       "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 4, "direction": 1, "center": [0, 2, 0]}]},
      {"name": "Plank", "tag": "Rigi", "position": [0, 3, 0],
       "components": [{"type": "BoxCollider", "size": [1, 0.2, 1]},
                      {"type": "Rigidbody", "mass": 2, "drag": 0.1, "angularDrag": 0.2, "useGravity": false,
                       "isKinematic": false, "constraints": 6}]}
    ]})";
    std::vector<engine::GameObject*> roots;
    auto error = engine::data::BuildText(world, "physics.json", text, 0, nullptr, roots);
    ASSERT_FALSE(error) << error->ToString();
    for (auto* r : roots) world.BringLive(*r);
    physics.SyncTransforms();
    EXPECT_EQ(physics.colliderCount(), 4);
    EXPECT_EQ(physics.bodyCount(), 1);

    engine::RaycastHit hit;
    // The mask is needed because the coin at z = 2 lies nearer on the same ray. The next check
    // drops the mask and meets the coin, trigger or not.
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, 0, 1}, hit, 10, engine::MaskOf({"Wall"})));
    EXPECT_NEAR(hit.distance, 4, 1e-4f) << "centre pulled back by 0.5, half depth 0.5";
    EXPECT_EQ(RayHitName({0, 1, 0}, {0, 0, 1}), "Coin");
    // At y = 3.5 the ray starts clear of the plank, whose top is at 3.1, and meets the pillar
    // where its straight side ends: x = 3 less radius 0.5 gives 2.5.
    ASSERT_TRUE(physics.Raycast({0, 3.5f, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    // Relies on roots keeping the order of the text: index 3 is the plank. Its constraints value 6
    // must equal the X and Y position flags together.
    auto* body = roots[3]->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass, 2);
    EXPECT_EQ(body->constraints, engine::kFreezePositionX | engine::kFreezePositionY);
}

}  // namespace
}  // namespace physics_test
