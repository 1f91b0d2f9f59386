// World-to-screen projection and the overlay stack.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenInfo.h"

namespace {

using namespace engine;

// Checks how a camera maps world points to pixels, how it keeps its overlay cameras, and which
// camera counts as the main one, all in a bare World with no window. Tests make their cameras with
// MakeCamera, inside the fixture's world. Projection also depends on the screen size held
// statically in ScreenInfo, so SetUp fixes it at 1280 by 720 and the expected pixels follow from
// that. Pixel y grows upwards from the bottom edge.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { ScreenInfo::Set(1280, 720); }
    // A test may change the size (one sets 800 by 600), and the setting outlives the fixture, so
    // it is put back here.
    void TearDown() override { ScreenInfo::Set(ScreenInfo::kDefaultWidth, ScreenInfo::kDefaultHeight); }

    // Angles are in degrees, as pitch, yaw and roll. The world owns the camera through its object,
    // so callers must not delete the pointer.
    Camera* MakeCamera(Vector3 position, Vector3 euler, float fov = 60) {
        GameObject* g = world.CreateObject("Camera");
        g->transform().SetPosition(position);
        g->transform().SetEulerAngles(euler);
        auto* c = g->AddComponent<Camera>();
        c->fieldOfView = fov;
        return c;
    }

    World world;
};

// At 90 degrees the half height equals the depth, so at depth 10 one unit is 360 / 10 = 36 pixels.
// Five down gives 360 - 180 = 180; at depth 5, five to the left gives 640 - 360.
TEST_F(CameraTest, WorldToScreenPointPlacesPointsAroundTheCentre) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90);
    // With a 90 degree vertical field, a point 10 ahead and 10 up sits on the top edge.
    struct Case {
        Vector3 world;
        // x and y are pixels; z is the distance ahead of the camera in world units.
        Vector3 expected;
    } cases[] = {
        {{0, 0, 10}, {640, 360, 10}},
        {{0, 10, 10}, {640, 720, 10}},
        {{0, -5, 10}, {640, 180, 10}},
        {{10 * 16.0f / 9.0f, 0, 10}, {1280, 360, 10}},  // the right edge, widened by the aspect
        {{-5, 0, 5}, {640 - 360, 360, 5}},
    };
    for (const Case& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.expected.x, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.y, c.expected.y, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.z, c.expected.z, 1e-4f);
    }
}

// Only the sign of z tells a caller that the point is behind; x and y alone can still look like a
// place on the screen.
TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}).z, 0);
}

TEST_F(CameraTest, ProjectionFollowsTheScreenSize) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90);
    // The size changes after the camera exists, so a value cached at creation would fail: the top
    // edge must now be 600 and the centre 400.
    ScreenInfo::Set(800, 600);
    Vector3 s = cam->WorldToScreenPoint({0, 10, 10});
    EXPECT_NEAR(s.x, 400, 0.05f);
    EXPECT_NEAR(s.y, 600, 0.05f);
}

// The match camera looks down at pitch 50, yaw 270: screen up is world -x and screen right
// is world +z, which the drag steering relies on.
TEST_F(CameraTest, MatchCameraMapsScreenDirectionsToWorldAxes) {
    const Vector3 target(0, 0, 0);
    // The target is not at the screen's centre: it lies about 60 degrees down from here while the
    // camera looks 50 down. The checks therefore compare with the target's own pixel.
    Camera* cam = MakeCamera(target + Vector3(4, 7, 0), {50, 270, 0});
    Vector3 centre = cam->WorldToScreenPoint(target);
    Vector3 towardsMinusX = cam->WorldToScreenPoint(target + Vector3(-1, 0, 0));
    Vector3 towardsPlusZ = cam->WorldToScreenPoint(target + Vector3(0, 0, 1));
    EXPECT_GT(towardsMinusX.y, centre.y + 10);
    EXPECT_NEAR(towardsMinusX.x, centre.x, 1.0f);
    EXPECT_GT(towardsPlusZ.x, centre.x + 10);
    EXPECT_GT(centre.z, 0);
}

// The camera is both moved and turned, so the inverse has to undo both. The z from
// WorldToScreenPoint must be passed back, since a pixel without a depth is a whole ray.
TEST_F(CameraTest, ScreenToWorldPointInvertsWorldToScreen) {
    Camera* cam = MakeCamera({3, 8, -2}, {50, 270, 0}, 45);
    const Vector3 points[] = {{0, 0, 0}, {-2, 1, 3}, {1.5f, 0.2f, -4}};
    for (Vector3 p : points) {
        Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
    }
}

TEST_F(CameraTest, ViewProjectionMatrixAgreesWithWorldToScreenPoint) {
    Camera* cam = MakeCamera({3, 8, -2}, {50, 270, 0}, 45);
    const Vector3 p(-1, 0.5f, 2);
    // The view is applied first, then the projection. The result must already be divided by w,
    // giving -1 to 1 across the screen, so 0 maps to pixel 640.
    Vector3 ndc = (cam->projectionMatrix() * cam->viewMatrix()).MultiplyPoint(p);
    Vector3 s = cam->WorldToScreenPoint(p);
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1280, s.x, 0.05f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 720, s.y, 0.05f);
}

TEST_F(CameraTest, OverlayStackInsertsAtTheFrontOnceAndRemoves) {
    Camera* base = MakeCamera({}, {});
    Camera* a = MakeCamera({}, {});
    Camera* b = MakeCamera({}, {});
    a->overlay = b->overlay = true;
    EXPECT_TRUE(base->AddOverlay(*a, 0));
    // Inserting at 0 pushes the earlier entry back: the order becomes b, a.
    EXPECT_TRUE(base->AddOverlay(*b, 0));
    // A camera already in the stack is refused and keeps its place.
    EXPECT_FALSE(base->AddOverlay(*a, 0));
    ASSERT_EQ(base->overlayStack().size(), 2u);
    EXPECT_EQ(base->overlayStack()[0].Get(), b);
    EXPECT_EQ(base->overlayStack()[1].Get(), a);
    EXPECT_TRUE(base->RemoveOverlay(*b));
    EXPECT_FALSE(base->RemoveOverlay(*b));
    EXPECT_FALSE(base->HasOverlay(*b));
    EXPECT_TRUE(base->HasOverlay(*a));
}

TEST_F(CameraTest, DestroyedOverlayLeavesTheStackEmptyHanded) {
    Camera* base = MakeCamera({}, {});
    Camera* overlay = MakeCamera({}, {});
    overlay->overlay = true;
    base->AddOverlay(*overlay);
    world.Destroy(&overlay->gameObject());
    world.Step(1 / 60.f);
    // The stack holds handles, so a destroyed camera leaves an empty entry instead of a dangling
    // pointer. Code that walks the stack must check for that.
    ASSERT_EQ(base->overlayStack().size(), 1u);
    EXPECT_TRUE(base->overlayStack()[0].IsEmpty());
    // A new overlay is not blocked by the dead entry.
    Camera* next = MakeCamera({}, {});
    EXPECT_TRUE(base->AddOverlay(*next));
    // Still 1: adding dropped the dead entry.
    EXPECT_EQ(base->overlayStack().size(), 1u);
}

// The overlay has the lowest depth, -10, but is passed over, so -1 wins against 5. The tag then
// beats depth, but only while its object is active.
TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheLowestBaseCamera) {
    Camera* high = MakeCamera({}, {});
    high->depth = 5;
    Camera* low = MakeCamera({}, {});
    low->depth = -1;
    Camera* overlay = MakeCamera({}, {});
    overlay->overlay = true;
    overlay->depth = -10;
    EXPECT_EQ(Camera::main(world), low);
    high->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(world), high);
    high->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), low);
}

// The search stays within the given world and returns null when that has no camera.
TEST_F(CameraTest, CamerasOfAnotherWorldAreNotMain) {
    MakeCamera({}, {});
    World other;
    EXPECT_EQ(Camera::main(other), nullptr);
}

}  // namespace
