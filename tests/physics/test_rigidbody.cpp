#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;

class RigidbodyTest : public PhysicsFixture {
protected:
    void SetUp() override { Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, "Ground"); }

    Rigidbody* Plank(const std::string& name, Vector3 position) {
        auto* box = Box(name, position, {1, 0.2f, 1}, "Ground");
        box->gameObject().tag = "Rigi";
        return box->gameObject().AddComponent<Rigidbody>();
    }
    float Seconds(float s) {
        Steps(static_cast<int>(std::lround(s * 60)));
        return s;
    }
};

TEST_F(RigidbodyTest, ABodyFallsAndRestsOnTheGround) {
    Rigidbody* plank = Plank("Plank", {0, 2, 0});
    Seconds(2);
    EXPECT_NEAR(plank->transform().position().y, 0.1f, 0.03f) << "resting on its half height";
    EXPECT_LT(plank->velocity().Magnitude(), 0.05f);
    // Its collider moved with it: a ray from above meets its top, not the ground.
    engine::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, -1, 0}, hit, 2, engine::MaskOf({"Ground"})));
    EXPECT_EQ(hit.collider->gameObject().name, "Plank");
    EXPECT_NEAR(hit.point.y, 0.2f, 0.03f);
}

TEST_F(RigidbodyTest, ForcesMoveAndTurnABody) {
    physics.SetGravity({0, 0, 0});
    Rigidbody* still = Plank("Still", {-5, 3, 0});
    Rigidbody* pushed = Plank("Pushed", {0, 3, 0});
    Rigidbody* spun = Plank("Spun", {5, 3, 0});
    pushed->mass = 2;
    pushed->AddForce({4, 0, 0}, ForceMode::Impulse);  // 2 units/s for a mass of 2
    spun->AddForceAtPosition({0, -1, 0}, {5.5f, 3, 0}, ForceMode::Impulse);  // off centre: it tips
    Seconds(0.5f);
    EXPECT_NEAR(pushed->velocity().x, 2, 0.02f);
    EXPECT_NEAR(pushed->transform().position().x, 1, 0.05f);
    EXPECT_LT(spun->velocity().y, -0.5f);
    EXPECT_GT(spun->angularVelocity().Magnitude(), 0.5f);
    EXPECT_LT(still->velocity().Magnitude(), 1e-4f);
}

TEST_F(RigidbodyTest, APushOffCentreSinksAndTipsAFloatingPiece) {
    // A loose floor piece held up by nothing but damping, pushed down on its right half the
    // way a walking character does it: 5 down at the ray's hit point, every physics step.
    Rigidbody* piece = Plank("Loose", {0, 1, 5});
    piece->useGravity = false;
    piece->drag = 0.5f;
    for (int i = 0; i < 6; ++i) {  // 0.1 s: a small tilt, before it turns far
        piece->AddForceAtPosition({0, -5, 0}, {0.4f, 1.1f, 5});
        Steps(1);
    }
    const engine::Transform& t = piece->transform();
    EXPECT_LT(t.position().y, 0.99f);
    EXPECT_LT(t.TransformPoint({0.5f, 0, 0}).y, t.TransformPoint({-0.5f, 0, 0}).y) << "the pushed end goes first";
}

TEST_F(RigidbodyTest, KinematicAndFrozenBodiesStayPut) {
    Rigidbody* kinematic = Plank("Kinematic", {-3, 2, 0});
    kinematic->isKinematic = true;
    Rigidbody* frozen = Plank("Frozen", {3, 2, 0});
    frozen->constraints = engine::kFreezePositionY | engine::kFreezeRotation;
    Seconds(1);
    EXPECT_NEAR(kinematic->transform().position().y, 2, 1e-4f);
    EXPECT_NEAR(frozen->transform().position().y, 2, 1e-4f);
    // Moved by hand, a kinematic body goes there.
    kinematic->transform().SetPosition({-3, 4, 0});
    Seconds(0.1f);
    EXPECT_NEAR(kinematic->transform().position().y, 4, 1e-4f);
}

TEST_F(RigidbodyTest, MovingABodyByHandTeleportsIt) {
    Rigidbody* plank = Plank("Plank", {0, 0.1f, 0});
    Seconds(0.5f);
    plank->transform().SetPosition({4, 0.1f, 4});
    Seconds(0.5f);
    EXPECT_NEAR(plank->transform().position().x, 4, 0.01f);
    EXPECT_NEAR(plank->transform().position().z, 4, 0.01f);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsColliderSolid) {
    Rigidbody* plank = Plank("Plank", {0, 3, 0});
    plank->SetEnabled(false);
    Seconds(0.5f);
    EXPECT_NEAR(plank->transform().position().y, 3, 1e-4f) << "no body: no gravity";
    EXPECT_EQ(RayHitName({0, 5, 0}, {0, -1, 0}), "Plank");
    EXPECT_EQ(physics.bodyCount(), 0);
}

}  // namespace
}  // namespace physics_test
