// Rectangles: anchors and pivots against the parent, stretching after a screen resize, the
// canvas scaler, and scale and rotation taken from the object's Transform.
#include "UiTestSupport.h"

using namespace uitest;

namespace {

// One rectangle checked at two screen sizes. The expected corners are worked out by hand, in
// pixels with y growing downwards, so a case fails if either the first layout or the one after the
// resize is wrong.
struct AnchorCase {
    const char* what;
    // Filled in the order lower anchor, upper anchor, pivot, size delta, anchored position. The
    // size delta is added to the span between the anchors, so it is the plain size when the two
    // anchors coincide and an inset when it is negative on a stretched axis.
    Placement placement;
    Vector2 topLeft720, bottomRight720;    // on a 1280 x 720 screen
    Vector2 topLeft1080, bottomRight1080;  // after a resize to 1920 x 1080
};

class Anchors : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

// Index 0 of ScreenCorners is the top-left corner and index 2 the bottom-right. Two opposite
// corners fix an unrotated box, so the other two are not compared.
TEST_P(Anchors, FollowTheParentAcrossAResize) {
    const AnchorCase& c = GetParam();
    RectTransform& r = EnsureRect(*Element("E", nullptr, c.placement));
    ui.Layout();
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Near(r.ScreenCorners()[0], c.topLeft720)) << r.ScreenCorners()[0].x << "," << r.ScreenCorners()[0].y;
    EXPECT_TRUE(Near(r.ScreenCorners()[2], c.bottomRight720)) << r.ScreenCorners()[2].x << "," << r.ScreenCorners()[2].y;
    // A new screen size reaches the corners through the next Layout, so the rectangle is laid out
    // again before it is read. The same reference r is used before and after.
    ui.SetScreenSize(1920, 1080);
    ui.Layout();
    EXPECT_TRUE(Near(r.ScreenCorners()[0], c.topLeft1080)) << r.ScreenCorners()[0].x << "," << r.ScreenCorners()[0].y;
    EXPECT_TRUE(Near(r.ScreenCorners()[2], c.bottomRight1080)) << r.ScreenCorners()[2].x << "," << r.ScreenCorners()[2].y;
}

// Worked for the inset case: the anchors span 1280 x 720, the delta (-40, -20) leaves 1240 x 700,
// and the centred pivot splits the rest into 20 at each side and 10 above and below. At 1920 x
// 1080 the insets stay and the box grows to 1880 x 1060. In the last case the pivot (0, 1) is the
// box's bottom-left corner, placed at 640 + 10 = 650, 360, so the box rises from there to y 260.
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        AnchorCase{"pinned at the centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
                   {540, 310}, {740, 410}, {860, 490}, {1060, 590}},
        AnchorCase{"stretched with an inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}},
                   {20, 10}, {1260, 710}, {20, 10}, {1900, 1070}},
        AnchorCase{"pinned to the bottom-right corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}},
                   {1170, 660}, {1270, 710}, {1810, 1020}, {1910, 1070}},
        AnchorCase{"a bar along the top edge", {{0, 0}, {1, 0}, {0.5f, 0}, {-100, 60}, {0, 20}},
                   {50, 20}, {1230, 80}, {50, 20}, {1870, 80}},
        AnchorCase{"the middle half, pinned vertically", {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {0, 0}},
                   {320, 340}, {960, 380}, {480, 520}, {1440, 560}},
        AnchorCase{"pivot off-centre moves the box, not the anchor", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 100}, {10, 0}},
                   {650, 260}, {750, 360}, {970, 440}, {1070, 540}}),
    [](const ::testing::TestParamInfo<AnchorCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(UiTest, NestedRectanglesStretchWithTheirParent) {
    // A side panel over the right third of the screen, and a button pinned inside its corner.
    GameObject* panel = Element("Panel", nullptr, {{2.0f / 3, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Anchor and pivot are both the top-right corner, so the button's right edge sits 8 left of
    // the panel's. That gives 1280 - 8 - 80 = 1192 for its left edge, and 960 - 8 - 80 = 872 after
    // the resize.
    RectTransform& button = EnsureRect(*Element("Button", panel, {{1, 0}, {1, 0}, {1, 0}, {80, 40}, {-8, 8}}));
    ui.Layout();
    EXPECT_TRUE(Near(button.ScreenCorners()[0], {1192, 8}));
    ui.SetScreenSize(960, 540);
    ui.Layout();
    EXPECT_TRUE(Near(button.ScreenCorners()[0], {872, 8}));
    // With a zero size delta the panel is exactly its anchor span: a third of 960 is 320, at full
    // height.
    EXPECT_TRUE(Near(panel->GetComponent<RectTransform>()->size(), {320, 540}));
}

TEST_F(UiTest, ScaleAndRotationComeFromTheTransformAroundThePivot) {
    GameObject* g = Element("Hand", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}});
    // The offset from the pivot (640, 360) to the top-left corner is (-50, -25). A
    // counter-clockwise quarter turn with y down takes (x, y) to (y, -x), giving (-25, 50) and so
    // the point (615, 410).
    g->transform().SetLocalEulerAngles({0, 0, 90});
    ui.Layout();
    // A quarter turn counter-clockwise on screen: the top-left corner swings below-left.
    const Vector2* q = EnsureRect(*g).ScreenCorners();
    EXPECT_TRUE(Near(q[0], {615, 410}, 0.05f)) << q[0].x << "," << q[0].y;
    EXPECT_TRUE(Near(q[2], {665, 310}, 0.05f)) << q[2].x << "," << q[2].y;

    g->transform().SetLocalEulerAngles({0, 0, 0});
    g->transform().SetLocalScale({2, 0.5f, 1});
    ui.Layout();
    // q was taken before this second Layout and is read again without a new call, so ScreenCorners
    // has to return storage that Layout updates in place. The box is now 200 x 25 around the same
    // pivot.
    EXPECT_TRUE(Near(q[0], {540, 347.5f}));
    EXPECT_TRUE(Near(q[2], {740, 372.5f}));
    // Children inherit the parent's scale.
    RectTransform& child = EnsureRect(*Element("Child", g, At(0, 0, 10, 10)));
    ui.Layout();
    // The child starts at its parent's top-left corner (540, 347.5), and its 10 x 10 units become
    // 20 x 5 pixels under the scale (2, 0.5).
    EXPECT_TRUE(Near(child.ScreenCorners()[2], {560, 352.5f}));
}

TEST_F(UiTest, TheLocalPositionOfTheTransformDoesNotMoveARectangle) {
    GameObject* g = Element("E", nullptr, At(10, 20, 30, 40));
    // Placement comes from the anchors and the anchored position alone. Rotation and scale are
    // read from the Transform, but this offset must leave the corner at (10, 20).
    g->transform().SetLocalPosition({500, 500, 0});
    ui.Layout();
    EXPECT_TRUE(Near(EnsureRect(*g).ScreenCorners()[0], {10, 20}));
}

TEST_F(UiTest, ScreenPointsMapBackToLocalCoordinates) {
    GameObject* g = Element("E", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}});
    g->transform().SetLocalEulerAngles({0, 0, 30});
    g->transform().SetLocalScale({2, 2, 1});
    ui.Layout();
    RectTransform& r = EnsureRect(*g);
    Vector2 local;
    ASSERT_TRUE(r.ScreenToLocal(r.ScreenCorners()[2], local));
    // Local coordinates have their origin at the pivot and are measured before scale and rotation.
    // The corner is therefore (50, 50), half of the 100 x 100 size, although the box is drawn
    // twice as large and turned by 30 degrees.
    EXPECT_TRUE(Near(local, {50, 50}, 0.01f));
    EXPECT_TRUE(r.ContainsScreenPoint({640, 360}));
    // A zero scale flattens the box to a point and cannot be inverted. Both queries have to answer
    // false, even for the pivot's own screen position.
    g->transform().SetLocalScale({0, 0, 1});
    ui.Layout();
    EXPECT_FALSE(r.ScreenToLocal({640, 360}, local));
    EXPECT_FALSE(r.ContainsScreenPoint({640, 360}));
}

// A screen size and the canvas scale it must produce. The match value blends the width ratio (0)
// with the height ratio (1) unless expand is set.
struct ScalerCase {
    int width, height;
    float match;
    float expectedScale;
    bool expand = false;  // Expand: the whole reference stays on screen, whatever the shape
};

class Scaler : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(Scaler, FitsTheReferenceResolution) {
    const ScalerCase& c = GetParam();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = c.match;
    if (c.expand) scaler->screenMatchMode = ScreenMatchMode::Expand;
    RectTransform& box = EnsureRect(*Element("Box", nullptr, {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}}));
    // The scaler and the box exist before the resize, so a single Layout has to settle the scale
    // first and then the rectangle that depends on it.
    ui.SetScreenSize(c.width, c.height);
    ui.Layout();
    EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f);
    // The canvas spans the screen in canvas units: a box in its bottom-right corner touches
    // the screen's corner whatever the scale.
    EXPECT_TRUE(Near(box.ScreenCorners()[2], {static_cast<float>(c.width), static_cast<float>(c.height)}, 0.01f));
    // The box is 100 canvas units wide, so its width in pixels shows that the scale was applied to
    // the geometry and not just reported by scaleFactor.
    EXPECT_NEAR(box.ScreenCorners()[2].x - box.ScreenCorners()[0].x, 100 * c.expectedScale, 1e-3f);
}

// The ratios are taken against 1280 x 720. A 2560 x 720 screen has ratios 2 and 1, and a match of
// 0.5 gives their geometric mean, the square root of 2. Expand takes the smaller ratio and ignores
// match: 600 x 1000 gives 600 / 1280 = 0.46875, where blending would give about 0.81.
INSTANTIATE_TEST_SUITE_P(Cases, Scaler,
                         ::testing::Values(ScalerCase{1280, 720, 0.5f, 1}, ScalerCase{2560, 1440, 0.5f, 2},
                                           ScalerCase{2560, 720, 0, 2}, ScalerCase{2560, 720, 1, 1},
                                           ScalerCase{2560, 720, 0.5f, 1.41421356f}, ScalerCase{640, 360, 0.5f, 0.5f},
                                           ScalerCase{600, 1000, 0.5f, 0.46875f, true}, ScalerCase{2560, 720, 0.5f, 1, true},
                                           ScalerCase{1024, 768, 0.5f, 0.8f, true}, ScalerCase{1280, 720, 0, 1, true}));

}  // namespace
