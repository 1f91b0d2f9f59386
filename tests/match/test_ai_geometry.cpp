// The AI's ground probes and random points, and the shared target geometry (nearest living
// target, range, angle).
#include "test_ai_fixture.h"

namespace {

// SetUp puts one AI at the origin and runs a frame before each test. The tests then call the
// geometry helpers directly, adding walls or further characters as needed.
class AiGeometryTest : public AiWorld {
protected:
    void SetUp() override {
        ai = AddCharacter("Ai");
        Step();
    }
    AIControl* ai = nullptr;
};

TEST_F(AiGeometryTest, RandomPointsLieOnTheGroundWithinRange) {
    for (int i = 0; i < 50; ++i) {
        // Range 4 around x 3 and z -2 gives x from -1 to 7 and z from -6 to 2, checked per axis.
        // The draw is random, hence the fifty rounds.
        const engine::Vector3 p = ai->GetRamdomPos({3, 0, -2}, -4);  // the sign of the range is ignored
        EXPECT_GE(p.x, -1);
        EXPECT_LE(p.x, 7);
        EXPECT_GE(p.z, -6);
        EXPECT_LE(p.z, 2);
        EXPECT_NEAR(p.y, 0, 1e-4f);
    }
}

TEST_F(AiGeometryTest, RandomPointsStayInsideTheLevelSquare) {
    for (int i = 0; i < 50; ++i) {
        // Unlimited, a draw here could reach x 23 and z -23, so the two sides towards that corner
        // are the ones checked.
        const engine::Vector3 p = ai->GetRamdomPos({19, 0, -19}, 4);
        EXPECT_LE(p.x, AIControl::kLevelHalfSize);
        EXPECT_GE(p.z, -AIControl::kLevelHalfSize);
    }
}

TEST_F(AiGeometryTest, RandomPointsAvoidWalls) {
    AddWall({2, 1, 0}, {4, 2, 8});  // covers x 0..4 of the square
    for (int i = 0; i < 50; ++i) {
        const engine::Vector3 p = ai->GetRamdomPos({0, 0, 0}, 4);
        // The margin of 0.01 lets a point lie right at a wall face without failing on rounding.
        EXPECT_FALSE(p.x > 0.01f && p.x < 3.99f) << p.x;
    }
}

TEST_F(AiGeometryTest, AWallOverTheWholeSquareGivesTheInputBack) {
    // The wall spans -6 to 6 on both axes, while the square around the input reaches only from
    // -2.75 to 5.25 in x and -4.75 to 3.25 in z. No free point exists, and the input comes back
    // unchanged, with its height of 0.5.
    AddWall({0, 1, 0}, {12, 2, 12});
    const engine::Vector3 from{1.25f, 0.5f, -0.75f};
    EXPECT_EQ(ai->GetRamdomPos(from, 4), from);
}

TEST_F(AiGeometryTest, GroundProbes) {
    AddWall({5, 1, 5}, {1, 2, 1});
    EXPECT_TRUE(AIControl::PositionHasWall({5, 0, 5}));
    EXPECT_FALSE(AIControl::PositionHasWall({0, 0, 0}));
    EXPECT_NEAR(AIControl::GroundPosition({1, 0, 1}).y, 0, 1e-4f);
    EXPECT_EQ(AIControl::GroundPosition({100, 0, 100}), engine::Vector3::Zero());  // off the ground
}

TEST_F(AiGeometryTest, TheNearestTargetIsAlivePastATenthAndBefore999) {
    AIControl* a = AddCharacter("A", {0, 0, 3});
    AIControl* b = AddCharacter("B", {0, 0, 2});
    AIControl* c = AddCharacter("C", {0, 0, 0.05f});  // no frame: the crowd would part them
    std::vector<engine::Handle<HumanBase>> targets{a, b, c};
    // C is nearest but only 0.05 away, under the tenth, so B at 2 wins over A at 3. Once B is
    // dead, A is left.
    EXPECT_EQ(AIChase::FindNearIndex({}, targets), 1);
    b->IsDead = true;
    EXPECT_EQ(AIChase::FindNearIndex({}, targets), 0);
    EXPECT_EQ(AIChase::FindNearIndex({0, 0, 1003}, targets), -1);  // 1000 away and more
    EXPECT_EQ(AIChase::FindNearIndex({}, {}), -1);
}

TEST(AiChaseGeometry, RangeIsStrictAngleIsInclusive) {
    EXPECT_TRUE(AIChase::IsInRange({}, {0, 0, 0.49f}, 0.5f));
    EXPECT_FALSE(AIChase::IsInRange({}, {0, 0, 0.5f}, 0.5f));
    EXPECT_NEAR(AIChase::DirAngle({0, 0, 1}, {1, 0, 0}), 90, 1e-3f);
    EXPECT_NEAR(AIChase::DirAngle({0, 0, 1}, {0, 0, -1}), 180, 1e-3f);
    // The true angles are 90 and 45 degrees; limits slightly off them keep rounding from deciding
    // the result.
    EXPECT_TRUE(AIChase::IsInAngle({0, 0, 1}, {1, 0, 0}, 90.01f));
    EXPECT_FALSE(AIChase::IsInAngle({0, 0, 1}, {1, 0, 1}, 44.9f));
}

}  // namespace
