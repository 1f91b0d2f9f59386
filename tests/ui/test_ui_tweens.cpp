// Tweens of interface values: they move rectangles and fade groups on engine time, and stop
// with their object.
#include "UiTestSupport.h"
#include "platform/schedule/Ease.h"
#include "platform/ui/UiTweens.h"

using namespace uitest;

namespace {

TEST_F(UiTest, SlidesFadesAndFillsFollowTheTweenAndStopWithTheirObject) {
    GameObject* page = Element("Page", nullptr, At(0, 0, 100, 100));
    auto* group = page->AddComponent<CanvasGroup>();
    auto* ring = page->AddComponent<Image>();
    DoAnchorPos(RectOf(*group), {-1000, 0}, 1.0f).SetEase(engine::Ease::Linear);
    DoFade(*group, 0, 1.0f).SetEase(engine::Ease::Linear);
    DoFillAmount(*ring, 0, 1.0f).SetEase(engine::Ease::Linear);
    for (int i = 0; i < 30; ++i) world.Step(1 / 60.f);
    EXPECT_NEAR(RectOf(*group).anchoredPosition.x, -500, 20);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.02f);
    world.Destroy(page);
    world.Step(1 / 60.f);
    for (int i = 0; i < 60; ++i) world.Step(1 / 60.f);  // nothing left to write into
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

}  // namespace
