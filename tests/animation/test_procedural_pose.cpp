// The visible motion of a primitive-built model, driven by the shipped character controller
// through a model built from a data file, as the game builds its models.
#include "AnimationTestSupport.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/animation/ProceduralPose.h"
#include "platform/data/SceneBuilder.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.05f;

const char* kModel = R"({
  "name": "Hero",
  "components": [ {"type": "Animator", "controller": "animators/Character"},
                  {"type": "ProceduralPose", "body": "Hero/Body", "swing": "Hero/Body/ArmR"} ],
  "children": [ {"name": "Body", "children": [ {"name": "ArmR", "position": [0.3, 1.2, 0]} ]} ]
})";

class PoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimationComponents();
        std::vector<GameObject*> roots;
        auto error = data::BuildText(world, "hero.json", kModel, 0, nullptr, roots);
        ASSERT_FALSE(error) << error->ToString();
        world.BringLive(*roots[0]);
        animator = roots[0]->GetComponent<Animator>();
        pose = roots[0]->GetComponent<ProceduralPose>();
        body = &roots[0]->transform().Find("Body")->gameObject().transform();
        arm = &body->Find("ArmR")->gameObject().transform();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    float BodyTilt() const { return Vector3::Angle(body->up(), Vector3::Up()); }
    float BodyYaw() const { return Vector3::Angle(body->forward(), Vector3::Forward()); }
    float ArmSwing() const { return Vector3::Angle(arm->rotation() * Vector3(0, -1, 0), Vector3(0, -1, 0)); }

    World world;
    Animator* animator = nullptr;
    ProceduralPose* pose = nullptr;
    Transform* body = nullptr;
    Transform* arm = nullptr;
};

}  // namespace

TEST_F(PoseTest, ACaughtBodyLiesDownOnItsBackInAThirdOfASecondAndGetsUpWhenRescued) {
    animator->SetBool("Dead", true);
    Frames(1);  // enters the state
    EXPECT_EQ(pose->motion(), animation::PoseMotion::Lie);
    Frames(3);
    EXPECT_NEAR(BodyTilt(), 45, 0.5f);
    Frames(3);
    EXPECT_NEAR(BodyTilt(), 90, 0.01f);
    EXPECT_LT(body->up().z, -0.99f) << "on its back";
    Frames(20);
    EXPECT_NEAR(BodyTilt(), 90, 0.01f) << "and stays down";
    animator->SetBool("Dead", false);
    Frames(1);
    EXPECT_NEAR(BodyTilt(), 0, 0.01f);
}

TEST_F(PoseTest, AttackSwingsTheArmForwardAndBack) {
    animator->SetTrigger("Attack");
    Frames(1);
    Frames(4);  // half of the 0.4 s swing
    EXPECT_NEAR(ArmSwing(), pose->swingDegrees, 0.5f);
    EXPECT_GT((arm->rotation() * Vector3(0, -1, 0)).z, 0) << "the swing goes forward";
    EXPECT_NEAR(BodyTilt(), 0, 0.01f);
    Frames(5);
    EXPECT_FALSE(animator->IsName("Attack"));
    EXPECT_NEAR(ArmSwing(), 0, 0.01f);
}

TEST_F(PoseTest, DanceSpinsTheBody) {
    animator->SetFloat("DanceIndex", 0);
    animator->SetTrigger("Dance");
    Frames(1);
    ASSERT_TRUE(animator->IsName("Dance"));
    Frames(6);  // a quarter of the 1.2 s turn
    EXPECT_NEAR(BodyYaw(), 90, 0.5f);
    EXPECT_GT(body->forward().x, 0.99f);
}

TEST_F(PoseTest, AWindowJumpHopsAndLands) {
    const float rest = body->localPosition().y;
    animator->SetTrigger("JumpForWall");
    Frames(1);
    Frames(7);  // the top of the 0.7 s jump
    EXPECT_NEAR(body->localPosition().y - rest, pose->hopHeight, 1e-3f);
    Frames(8);  // past the end: back on the ground and idle
    EXPECT_NEAR(body->localPosition().y, rest, 1e-4f);
    EXPECT_TRUE(animator->IsName("Idle"));
}

TEST_F(PoseTest, WalkingBobsInProportionToTheWalkingSpeed) {
    animator->SetFloat("velocity", 0.5f);
    Frames(1);
    ASSERT_TRUE(animator->IsName("Run"));
    Frames(3);  // a quarter of the 0.6 s stride: a step's highest point
    EXPECT_NEAR(body->localPosition().y, 0.5f * pose->bobHeight, 1e-4f);
    animator->SetFloat("velocity", 1);
    Frames(6);  // one stride later
    EXPECT_NEAR(body->localPosition().y, pose->bobHeight, 1e-4f);
}

// The pose writes a part only when its offsets move; a body swapped in (a new skin) while the
// offsets hold still is still posed at once, from its own rest pose.
TEST_F(PoseTest, ABodySwappedInWhileLyingStillLiesDownAtOnce) {
    animator->SetBool("Dead", true);
    Frames(10);
    ASSERT_NEAR(BodyTilt(), 90, 0.01f);
    GameObject* fresh = world.CreateObject("Body2", body->parent());
    fresh->transform().SetLocalRotation(Quaternion::Identity());
    pose->body = fresh;
    Frames(1);
    EXPECT_NEAR(Vector3::Angle(fresh->transform().up(), Vector3::Up()), 90, 0.01f);
}
