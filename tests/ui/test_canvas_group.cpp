// Canvas groups: alpha multiplies down the tree; interactable false and blocksRaycasts false
// stop input for a whole subtree in their two different ways.
#include "UiTestSupport.h"

using namespace uitest;

namespace {

class CanvasGroups : public UiTest {
protected:
    Button* under = nullptr;  // a button on the screen below the panel
    Button* inPanel = nullptr;
    CanvasGroup* group = nullptr;
    int underClicks = 0, panelClicks = 0;
    Subscription a, b;

    void SetUp() override {
        UiTest::SetUp();
        under = ButtonAt("Under", nullptr, At(0, 0, 400, 400));
        GameObject* panel = Element("Panel", nullptr, At(100, 100, 600, 400));
        panel->AddComponent<Image>();
        group = panel->AddComponent<CanvasGroup>();
        inPanel = ButtonAt("Ok", panel, At(50, 50, 100, 50));
        a = under->onClick.Subscribe([this] { ++underClicks; });
        b = inPanel->onClick.Subscribe([this] { ++panelClicks; });
    }
};

TEST_F(CanvasGroups, NotBlockingRaycastsLetsPressesThroughToWhatIsBelow) {
    group->blocksRaycasts = false;
    Click(175, 175);  // on the panel's button, over the button below
    EXPECT_EQ(panelClicks, 0);
    EXPECT_EQ(underClicks, 1);
    const auto r = Press(650, 450);  // the panel alone: now empty screen
    EXPECT_TRUE(r.gameTouch);
    Release(650, 450);
    group->blocksRaycasts = true;
    Click(175, 175);
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(CanvasGroups, NotInteractableStopsTheSubtreesButtonsButKeepsThePress) {
    group->interactable = false;
    const auto r = Press(175, 175);
    EXPECT_TRUE(r.overUi);
    Release(175, 175);
    EXPECT_EQ(panelClicks, 0);
    EXPECT_EQ(underClicks, 0);
    EXPECT_FALSE(inPanel->IsInteractable());
    EXPECT_TRUE(under->IsInteractable());
    group->interactable = true;
    ui.Layout();
    EXPECT_TRUE(inPanel->IsInteractable());
}

TEST_F(CanvasGroups, NestedGroupsMultiplyTheirAlpha) {
    group->alpha = 0.5f;
    inPanel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    inPanel->gameObject().GetComponent<Image>()->color = {1, 1, 1, 0.8f};
    const auto& quads = ui.BuildDrawList().quads;
    ASSERT_EQ(quads.size(), 3u);  // under, panel, button: back to front
    EXPECT_FLOAT_EQ(quads[0].color.a, 1);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(quads[2].color.a, 0.2f);
    group->alpha = 0;
    EXPECT_EQ(ui.BuildDrawList().quads.size(), 1u);  // nothing invisible is sent
    // Invisible still blocks: that is what blocksRaycasts is for.
    Click(175, 175);
    EXPECT_EQ(panelClicks, 1);
}

}  // namespace
