// The matchmaking screen over a real level with the panel stack: the HUD and the tap prompt
// wait behind it, closing it leaves no match screen over the menu, and the floating name
// plates stand clear of the HUD and of each other.
#include <vector>

#include "ScreensFixture.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/SDKInit.h"
#include "ui/matchmaking/PlayerTopCanvas.h"
#include "ui/matchmaking/SearchingUI.h"

namespace {

class MatchmakingScreensTest : public ScreensTest {
protected:
    ~MatchmakingScreensTest() override { SDKInit::Match_Feature().SetValue(0); }
    SearchingUI& Search(int level) {
        Load(level);
        engine::GameObject* made =
            game.world.Instantiate(SearchingUI::kTemplate, nullptr, {}, engine::Quaternion::Identity());
        SDKInit::Match_Feature().SetValue(1);
        EventCenter::Broadcast(GameEvents::Searching);
        game.RunFrames(2);
        return *made->GetComponent<SearchingUI>();
    }
    float Alpha(const char* panel) {
        auto* group = stack().GetPanel(panel)->gameObject().GetComponent<engine::ui::CanvasGroup>();
        return group ? group->alpha : 1.0f;
    }
};

TEST_F(MatchmakingScreensTest, TheHudAndTheTapPromptWaitBehindTheSearch) {
    SearchingUI& search = Search(7);
    ASSERT_TRUE(search.searching());
    ASSERT_TRUE(stack().Contains(UIPanelType::TapToPlay));
    EXPECT_EQ(Alpha(UIPanelType::GamePanel), 0);
    EXPECT_EQ(Alpha(UIPanelType::TapToPlay), 0);
    ASSERT_TRUE(game.RunUntil([&] { return !search.searching(); }, 10));
    EXPECT_EQ(Alpha(UIPanelType::GamePanel), 1);
    EXPECT_EQ(Alpha(UIPanelType::TapToPlay), 1);
}

TEST_F(MatchmakingScreensTest, ClosingTheSearchLeavesTheMenuAloneOnScreen) {
    SearchingUI& search = Search(7);
    search.close->onClick.OnNext();
    EXPECT_FALSE(stack().Contains(UIPanelType::GamePanel));
    EXPECT_FALSE(stack().Contains(UIPanelType::TapToPlay));
    EXPECT_EQ(LogCount("matchmaking: closed, back to the menu"), 1);
}

TEST_F(MatchmakingScreensTest, NamePlatesKeepClearOfTheHudAndOfEachOther) {
    SearchingUI& search = Search(7);
    ASSERT_TRUE(game.RunUntil([&] { return !search.searching(); }, 10));
    game.RunFrames(1);
    std::vector<PlayerTopCanvas*> plates;
    for (const auto& label : search.labels())
        if (label) plates.push_back(label->GetComponent<PlayerTopCanvas>());
    ASSERT_GE(plates.size(), 2u);
    // Every plate on one character: they stack up rather than cover each other.
    for (PlayerTopCanvas* p : plates) p->target = plates.front()->target;
    game.RunFrames(1);
    const PlayerTopCanvas::Area bars{0, 0, 1280, 100}, reveal{390, 155, 890, 395};
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const PlayerTopCanvas::Area a = plates[i]->plate();
        EXPECT_FALSE(a.Overlaps(bars)) << i;
        EXPECT_FALSE(a.Overlaps(reveal)) << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(a.Overlaps(plates[j]->plate())) << i << " and " << j;
    }
}

}  // namespace
