// Drawing between fixed steps: a moved object is drawn part of the way from its place before
// the step, and the step's own values come back bit for bit afterwards.
#include <gtest/gtest.h>

#include "app/WindowedGameInterpolation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

TEST(StepInterpolation, MovedObjectsAreDrawnBetweenTheStepsAndPutBackExactly) {
    engine::World world;
    engine::GameObject* walker = world.CreateObject("walker");
    engine::GameObject* child = world.CreateObject("child", &walker->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    engine::GameObject* jumper = world.CreateObject("jumper");
    StepInterpolation smoothing;
    smoothing.CaptureBeforeStep(world);
    // The step: one walks 0.3, the other is put somewhere else entirely.
    walker->transform().SetLocalPosition({0.3f, 0, 0});
    jumper->transform().SetLocalPosition({40, 0, 0});

    smoothing.Blend(0.5f);
    EXPECT_FLOAT_EQ(walker->transform().position().x, 0.15f);
    EXPECT_FLOAT_EQ(child->transform().position().x, 0.15f);  // carried by its parent
    EXPECT_FLOAT_EQ(child->transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(jumper->transform().position().x, 40.0f);  // a jump is not smeared
    smoothing.Restore();
    EXPECT_EQ(walker->transform().localPosition().x, 0.3f);
    EXPECT_EQ(child->transform().localPosition().y, 1.0f);
}

}  // namespace
