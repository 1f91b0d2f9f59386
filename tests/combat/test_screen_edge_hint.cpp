// The screen-edge marker's rule: a point on screen has no marker; one off screen gets it,
// clamped inside the screen by the marker's half size.
#include <gtest/gtest.h>

#include "combat/props/ScreenEdgeHint.h"

namespace {

struct EdgeCase {
    const char* what;
    float x, y;
    bool shown;
    float markerX, markerY;
};

class EdgePoint : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgePoint, OnlyOffScreenPointsGetAMarkerClampedInside) {
    // A 48-pixel marker on a 1280 x 720 screen.
    ScreenEdgeHint hint;
    hint.iconOffsetX = hint.iconOffsetY = 24;
    hint.screenX = 1280 - 24;
    hint.screenY = 720 - 24;
    float x = -1, y = -1;
    const EdgeCase& c = GetParam();
    EXPECT_EQ(hint.EdgePoint(c.x, c.y, x, y), c.shown);
    if (!c.shown) return;
    EXPECT_FLOAT_EQ(x, c.markerX);
    EXPECT_FLOAT_EQ(y, c.markerY);
}

INSTANTIATE_TEST_SUITE_P(ScreenEdgeHint, EdgePoint,
                         ::testing::Values(EdgeCase{"OnScreen", 640, 360, false, 0, 0},
                                           EdgeCase{"LeftOfTheScreen", -300, 200, true, 24, 200},
                                           EdgeCase{"AboveTheRightCorner", 2000, 900, true, 1232, 672},
                                           EdgeCase{"JustInsideTheMargin", 30, 30, false, 0, 0},
                                           EdgeCase{"InTheMarginBelow", 640, 10, true, 640, 24}),
                         [](const ::testing::TestParamInfo<EdgeCase>& p) { return p.param.what; });

}  // namespace
