// The main menu's tabs by level, and the prop popups' schedules.
#include "ScreensFixture.h"
#include "combat/props/PropsManager.h"
#include "platform/ui/Button.h"
#include "ui/menu/PlayUI.h"
#include "ui/unlock/FreePropUI.h"
#include "ui/unlock/UnlockPropUI.h"

namespace {

class MenuTest : public ScreensTest {
protected:
    SceneMainUI& Menu() { return SpawnMenu(); }
};

TEST_F(MenuTest, TabsTakeInputByLevel) {
    struct Case {
        int level;
        bool shop, skins, upgrade, lottery;
    };
    // The Chinese edition (the default): the shop opens with the skins, above level 6.
    const Case cases[] = {{3, false, false, false, false}, {4, false, false, true, false},
                          {6, false, false, true, false},  {7, true, true, true, true}};
    ASSERT_TRUE(game.world.LoadSceneNow(0));
    SceneMainUI& menu = Menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelSetting::SetValue(c.level);
        EXPECT_EQ(menu.TabTakesInput(SceneMainUI::kShop), c.shop);
        EXPECT_EQ(menu.TabTakesInput(SceneMainUI::kSkins), c.skins);
        EXPECT_TRUE(menu.TabTakesInput(SceneMainUI::kPlay));
        EXPECT_EQ(menu.TabTakesInput(SceneMainUI::kUpgrade), c.upgrade);
        EXPECT_EQ(menu.TabTakesInput(SceneMainUI::kLottery), c.lottery);
    }
}

TEST_F(MenuTest, SelectingTheShownTabAgainDoesNotEnterItAgainAndHideResetsIt) {
    ASSERT_TRUE(game.world.LoadSceneNow(0));
    SceneMainUI& menu = Menu();
    EXPECT_TRUE(SceneMainUI::IsShow);
    EXPECT_EQ(menu.NowIndex, SceneMainUI::kPlay);
    BasePanel* play = menu.TabPanel(SceneMainUI::kPlay);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->IsShown());
    menu.ChangeIndex(SceneMainUI::kPlay);
    EXPECT_TRUE(play->IsShown());
    menu.Hide();
    EXPECT_FALSE(SceneMainUI::IsShow);
    EXPECT_FALSE(play->IsShown());
    EXPECT_EQ(menu.NowIndex, -1);
    menu.Show();
    menu.index.SetValue(SceneMainUI::kPlay);
    EXPECT_TRUE(play->IsShown()) << "entered again after a hide";
}

TEST_F(MenuTest, ThePlayButtonStartsTheCurrentLevelOnlyWhileTheMenuIsShown) {
    ASSERT_TRUE(game.world.LoadSceneNow(0));
    SceneMainUI& menu = Menu();
    LevelSetting::SetValue(2);
    BasePanel* play = menu.TabPanel(SceneMainUI::kPlay);
    auto* button = play->transform().Find("playBtn")->gameObject().GetComponent<engine::ui::Button>();
    button->onClick.OnNext();
    EXPECT_FALSE(SceneMainUI::IsShow);
    game.world.Step(HeadlessMatch::kFrame);
    EXPECT_EQ(game.world.activeSceneIndex(), 2);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel", "TapToPlay"}));
}

class PopupTest : public ScreensTest {};

TEST_F(PopupTest, EachLevelIntroducesItsPropOnce) {
    struct Case {
        int level;
        bool shown;
        PropType kind;
    };
    const Case cases[] = {{6, true, PropType::Epinephrine}, {6, false, {}}, {7, false, {}},
                          {8, true, PropType::SetTrap},     {11, true, PropType::Shield},
                          {14, true, PropType::Radar},      {18, true, PropType::InvisibleCloak}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Load(c.level);
        game.Tap();
        stack().PushPanel(UIPanelType::UnlockPropPanel);
        auto* popup = Panel<UnlockPropUI>(UIPanelType::UnlockPropPanel);
        EXPECT_EQ(stack().TopName() == UIPanelType::UnlockPropPanel, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(popup->prop, c.kind);
        EXPECT_LT(GameManager::Speed, 0.01f) << "the match waits behind the popup";
        const int before = PropsManager::PropNum(c.kind);
        popup->transform().Find("getOneButton")->gameObject().GetComponent<engine::ui::Button>()->onClick.OnNext();
        EXPECT_EQ(PropsManager::PropNum(c.kind), before + UnlockPropUI::kUnits);
        EXPECT_NE(stack().TopName(), UIPanelType::UnlockPropPanel);
        EXPECT_GT(GameManager::Speed, 0.5f);
    }
}

TEST_F(PopupTest, TheGiftComesAfterEveryFourthWinFromLevelTenOnce) {
    struct Case {
        int level;
        bool offered;
    };
    const Case cases[] = {{9, false}, {10, true}, {10, false}, {11, false}, {12, false}, {14, true}, {18, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Load(c.level);
        game.Tap();
        stack().PushPanel(UIPanelType::WinPanel);
        stack().PushPanel(UIPanelType::FreePropPanel);
        EXPECT_EQ(stack().TopName() == UIPanelType::FreePropPanel, c.offered);
        if (c.offered) {
            auto* gift = Panel<FreePropUI>(UIPanelType::FreePropPanel);
            const int before = PropsManager::PropNum(gift->prop);
            gift->OnGetButtonClicked();
            EXPECT_EQ(PropsManager::PropNum(gift->prop), before + FreePropUI::kUnits);
        }
        EXPECT_EQ(stack().TopName(), UIPanelType::WinPanel);
        stack().PopPanel();
    }
}

TEST_F(PopupTest, WithoutAGrantedVideoNothingIsGivenAndThePopupStays) {
    AdRequests::SetReady(false);
    Load(6);
    game.Tap();
    stack().PushPanel(UIPanelType::UnlockPropPanel);
    auto* popup = Panel<UnlockPropUI>(UIPanelType::UnlockPropPanel);
    const int before = PropsManager::PropNum(PropType::Epinephrine);
    popup->OnGetDoubleButtonClicked();
    EXPECT_EQ(PropsManager::PropNum(PropType::Epinephrine), before);
    EXPECT_EQ(stack().TopName(), UIPanelType::UnlockPropPanel);
    EXPECT_EQ(LogCount("rewarded video UnlockProp_GetDouble: refused"), 1);
}

}  // namespace
