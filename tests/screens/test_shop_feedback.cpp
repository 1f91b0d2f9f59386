// What the shop and the lottery say when a press gives something or cannot: the free prop
// names itself and its count is right at once; a price not covered says so.
#include <string>

#include "ScreensFixture.h"
#include "combat/props/PropsManager.h"
#include "foundation/settings/GameSetting.h"
#include "match/camera/EnterScene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

class ShopFeedbackTest : public ScreensTest {
protected:
    // The edition lives in statics that outlast a test, so the Chinese edition is put back here. A
    // destructor runs even after a fatal assertion ends the test body, so a case that stopped in
    // the international edition can't hand it on to the next test.
    ~ShopFeedbackTest() override { SetEdition(true); }
    // Writes the plain flag and the value behind IsChinese() together, so readers of either one
    // see the same edition.
    static void SetEdition(bool chinese) {
        EnterScene::chineseEdition = chinese;
        EnterScene::IsChinese().SetValue(chinese);
    }
    // The level is set before the start scene loads, and the panel is fetched only after that
    // load. OnEnter and one frame then run before a test clicks.
    BasePanel& Open(const char* panel) {
        LevelSetting::SetValue(8);
        EXPECT_TRUE(game.world.LoadSceneNow(0));
        BasePanel* shown = stack().GetPanel(panel);
        EXPECT_NE(shown, nullptr) << panel;
        shown->OnEnter();
        game.world.Step(HeadlessMatch::kFrame);
        return *shown;
    }
    // Fires the button's onClick directly, with no pointer or hit test. The fatal check leaves
    // only this helper, not the calling test.
    static void Click(BasePanel& panel, const std::string& path) {
        engine::Transform* t = panel.transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().GetComponent<engine::ui::Button>()->onClick.OnNext();
    }
    // rfind with position 0 can match only at the start of a line, so this is a prefix count. The
    // toast continues with the prop's name, which the tests don't know in advance.
    int LinesStartingWith(const std::string& start) const {
        int n = 0;
        for (const std::string& l : log) n += l.rfind(start, 0) == 0;
        return n;
    }
};

TEST_F(ShopFeedbackTest, TheFreePropSaysWhatItWasAndItsCountIsRightAtOnce) {
    struct Case {
        bool chinese;
        const char* toast;
    };
    for (const Case& c : {Case{true, "toast: 免费获得："}, Case{false, "toast: Free: "}}) {
        SCOPED_TRACE(c.chinese);
        SetEdition(c.chinese);
        log.clear();
        BasePanel& shop = Open("ShoppingUI");
        Click(shop, "Viewport/Content/Props/btns/LuckyDraw");
        ASSERT_EQ(LinesStartingWith(c.toast), 1);
        // The drawn kind isn't known here, so each tile is compared with the stored count. No
        // frame runs between the click and this loop, so a count that waited for the next frame
        // would fail.
        for (int k = 0; k < kPropTypeCount; ++k) {
            const auto kind = static_cast<PropType>(k);
            engine::Transform* tile = shop.transform().Find("Viewport/Content/Props/btns/" +
                                                            std::string(PropTypeName(kind)));
            ASSERT_NE(tile, nullptr) << k;
            auto* count = tile->Find("HaveNumText")->gameObject().GetComponent<engine::ui::Text>();
            EXPECT_EQ(count->text, std::to_string(PropsManager::PropNum(kind))) << "no stale count for " << k;
        }
        shop.OnExit();
    }
}

TEST_F(ShopFeedbackTest, APriceNotCoveredSaysSo) {
    struct Case {
        bool chinese;
        const char* panel;
        const char* button;
        const char* toast;
    };
    // The international cases first: the shop wires its gem and coin packs once, in the
    // edition it was first opened in.
    const Case cases[] = {
        {false, "ShoppingUI", "Viewport/Content/Coins/btns/btn0", "toast: Not enough gems"},
        {false, "ShoppingUI", "Viewport/Content/Props/btns/Shield/BuyButton", "toast: Not enough gems"},
        {false, "LotteryPanelUI", "PlayCoin", "toast: Not enough gems"},
        {true, "ShoppingUI", "Viewport/Content/Props/btns/Shield/BuyButton", "toast: 金币不足"},
        {true, "LotteryPanelUI", "PlayCoin", "toast: 金币不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.button);
        SetEdition(c.chinese);
        // Both balances go to zero because the editions refuse in different currencies: Coin()
        // holds the gems and Money() the coins.
        GameSetting::Money().SetValue(0);
        GameSetting::Coin().SetValue(0);
        log.clear();
        BasePanel& panel = Open(c.panel);
        Click(panel, c.button);
        EXPECT_EQ(LogCount(c.toast), 1);
        panel.OnExit();
    }
}

}  // namespace
