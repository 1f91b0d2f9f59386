// The upgrade screen: browsing both rosters on the model stage, buying and choosing, and the
// stat rows' texts and buttons.
#include "ScreensFixture.h"

#include "foundation/settings/GameSetting.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/models/ModelParameter.h"
#include "progression/rosters/CharacterOwnership.h"
#include "progression/upgrades/Model_Upgrade.h"
#include "ui/upgrade/UpgradeUI.h"

namespace {

class UpgradeScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        Load(5);
        screen = Panel<UpgradeUI>("UpgradeUI");
        ASSERT_NE(screen, nullptr);
        screen->OnEnter();
        game.RunFrames(2);
    }
    std::string TextAt(const char* path) const {
        engine::Transform* t = screen->transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<missing " + std::string(path) + ">";
    }
    bool Shown(const char* path) const {
        engine::Transform* t = screen->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }
    void Click(const char* path) {
        engine::Transform* t = screen->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().GetComponent<engine::ui::Button>()->onClick.OnNext();
        game.RunFrames(1);
    }
    UpgradeUI* screen = nullptr;
};

}  // namespace

TEST_F(UpgradeScreenTest, ShowsTheChosenSurvivorWithItsTwoStatRows) {
    EXPECT_EQ(TextAt("Card/Skill/playerName"), "流浪者");
    EXPECT_EQ(TextAt("Card/DownDatas/upData/Name"), "速度");
    EXPECT_EQ(TextAt("Card/DownDatas/downData/Name"), "救援");
    EXPECT_EQ(TextAt("Card/DownDatas/upData/addLevel/value"), "100");
    EXPECT_TRUE(Shown("Card/IsSelect"));
    EXPECT_FALSE(Shown("Card/BuyHuman"));
    ModelParameter* shown = Model_Upgrade::Instance()->DisplayModel(false, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->gameObject().activeInHierarchy());
}

TEST_F(UpgradeScreenTest, AnUnownedKillerIsBoughtThenChosen) {
    Click("Card/Team/leftFalse");
    EXPECT_TRUE(Model_Upgrade::Instance()->leftTeam.Value());
    Click("LeftDatas/rightArror");
    EXPECT_EQ(Model_Upgrade::Instance()->killerIndex.Value(), 1);
    EXPECT_TRUE(Shown("Card/BuyHuman"));
    EXPECT_FALSE(Shown("Card/selectBtn")) << "an unowned killer cannot be chosen";
    EXPECT_FALSE(Shown("Card/DownDatas/upData"));
    EXPECT_EQ(TextAt("Card/BuyHuman/value"), "1200");
    Click("Card/BuyHuman");
    EXPECT_TRUE(Shown("Card/BuyHuman")) << "no coins: nothing happens";
    GameSetting::Money().SetValue(1500);
    Click("Card/BuyHuman");
    EXPECT_EQ(GameSetting::Money().Value(), 300);
    EXPECT_TRUE(Shown("Card/selectBtn"));
    EXPECT_TRUE(Shown("Card/DownDatas/upData"));
    Click("Card/selectBtn");
    EXPECT_EQ(CharacterOwnership::Chosen(true), 1);
    EXPECT_TRUE(Shown("Card/IsSelect"));
    // The arrows wrap: back past the first killer to the last.
    Click("LeftDatas/leftArror");
    Click("LeftDatas/leftArror");
    EXPECT_EQ(Model_Upgrade::Instance()->killerIndex.Value(), 2);
}

TEST_F(UpgradeScreenTest, ALevelBoughtOnTheRowIsStoredAndRedrawn) {
    GameSetting::Money().SetValue(100);
    Click("Card/DownDatas/upData/addLevel");
    EXPECT_EQ(engine::Preferences().GetInt("P_Speed0", 0), 1);
    EXPECT_EQ(TextAt("Card/DownDatas/upData/addText"), "+5%");
    EXPECT_EQ(TextAt("Card/DownDatas/upData/addLevel/value"), "160");
    EXPECT_EQ(GameSetting::Money().Value(), 0);
}

TEST_F(UpgradeScreenTest, TheSkinTabEnteredBeforeTheUpgradeTabLeavesKeepsTheStage) {
    BasePanel* shop = UIPanelManager::Instance().GetPanel("SkinShopUI");
    ASSERT_NE(shop, nullptr);
    shop->OnEnter();  // the menu enters the new tab first
    screen->OnExit();
    ModelParameter* shown = Model_Upgrade::Instance()->DisplayModel(false, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->gameObject().activeInHierarchy());
    shop->OnExit();
    EXPECT_FALSE(shown->gameObject().activeInHierarchy());
}
