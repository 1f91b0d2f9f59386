// The horizontal layout: children in a row with padding and spacing, aligned, hidden ones
// leaving no gap, and widths driven when the group controls them.
#include "UiTestSupport.h"
#include "platform/ui/HorizontalLayoutGroup.h"

using namespace uitest;

namespace {

class Row : public UiTest {
protected:
    HorizontalLayoutGroup* row = nullptr;
    RectTransform* icons[3] = {};
    void SetUp() override {
        UiTest::SetUp();
        GameObject* g = Element("Group", nullptr, At(100, 100, 400, 100));
        row = g->AddComponent<HorizontalLayoutGroup>();
        row->padding = {10, 20, 5, 5};
        row->spacing = 10;
        for (auto*& icon : icons) icon = &EnsureRect(*Element("Icon", g, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 40}, {0, 0}}));
    }
    float Left(int i) { return icons[i]->ScreenCorners()[0].x; }
    float Top(int i) { return icons[i]->ScreenCorners()[0].y; }
    float Width(int i) { return icons[i]->ScreenCorners()[1].x - icons[i]->ScreenCorners()[0].x; }
};

TEST_F(Row, PlacesChildrenByAlignmentInsideThePadding) {
    struct Case {
        TextAnchor alignment;
        float firstLeft, top;
    };
    // Inner box: x 110..480 (370 wide), y 105..195; the row is 3 x 50 + 2 x 10 = 170 wide.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 110, 105},
        {TextAnchor::MiddleCenter, 210, 130},
        {TextAnchor::LowerRight, 310, 155},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        row->childAlignment = c.alignment;
        ui.Layout();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(Left(i), c.firstLeft + 60.0f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(Top(i), c.top);
            EXPECT_FLOAT_EQ(Width(i), 50);
        }
    }
}

TEST_F(Row, HiddenChildrenLeaveNoGap) {
    row->childAlignment = TextAnchor::MiddleCenter;
    icons[0]->gameObject().SetActive(false);
    ui.Layout();
    // Two icons: 110 wide, centred in 110..480.
    EXPECT_FLOAT_EQ(Left(1), 240);
    EXPECT_FLOAT_EQ(Left(2), 300);
}

TEST_F(Row, ControlledWidthsShareTheRoom) {
    row->controlChildWidth = true;
    row->childForceExpandWidth = true;
    row->controlChildHeight = true;
    row->childForceExpandHeight = true;
    ui.Layout();
    // (370 - 20) / 3 each; full inner height.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Width(i), 350.0f / 3, 1e-3f);
        EXPECT_FLOAT_EQ(Top(i), 105);
        EXPECT_FLOAT_EQ(icons[i]->ScreenCorners()[3].y, 195);
    }
    EXPECT_NEAR(Left(2), 110 + 2 * (350.0f / 3 + 10), 1e-3f);
}

}  // namespace
