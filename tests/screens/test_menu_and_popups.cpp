// The main menu's tabs by level, and the prop popups' schedules.
#include "ScreensFixture.h"
#include "combat/props/PropsManager.h"
#include "match/camera/EnterScene.h"
#include "platform/services/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SDKInit.h"
#include "ui/menu/PlayUI.h"
#include "ui/unlock/FreePropUI.h"
#include "ui/unlock/UnlockPropUI.h"
#include "support/LocalAds.h"

namespace {

// Adds a typed shortcut for spawning the menu to the shared screens fixture. The banner and shop
// shortcut fixtures below derive from it, so their tests build the menu the same way.
class MenuTest : public ScreensTest {
protected:
    SceneMainUI& Menu() { return SpawnMenu(); }
};

// One menu lives through all four cases while the level changes under it, so this also checks that
// the locks follow the level setting without the menu being built again. Level 6 opens the upgrade
// tab alone; level 7 adds the shop, the skins and the lottery.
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
        // The play tab has no column in the table because it must take input at every level
        // listed.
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
    // This repeats the index already held in NowIndex. The panel must still be shown afterwards,
    // so leaving the old tab without entering the new one would fail here.
    menu.ChangeIndex(SceneMainUI::kPlay);
    EXPECT_TRUE(play->IsShown());
    menu.Hide();
    EXPECT_FALSE(SceneMainUI::IsShow);
    EXPECT_FALSE(play->IsShown());
    // -1 means that no tab is selected. Hide has to drop the selection as well as the panel, or
    // picking the play tab again below would look like a repeat.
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
    // OnNext fires the button's click stream directly, so the test needs no pointer position and
    // no hit test.
    button->onClick.OnNext();
    // The menu is gone as soon as the click returns, before a frame has run. The scene change is
    // looked for only after the step below.
    EXPECT_FALSE(SceneMainUI::IsShow);
    game.world.Step(HeadlessMatch::kFrame);
    EXPECT_EQ(game.world.activeSceneIndex(), 2);
    // The names run from the bottom of the stack to the top, so the tap prompt lies over the game
    // panel.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel", "TapToPlay"}));
}

// The bottom banner's rule: up once the play button starts a level, down whenever the menu
// shows again, never once a purchase removed the ads. Read through the "ads:" log lines.
class BannerTest : public MenuTest {
protected:
    BannerTest() {
        engine::SetAds(nullptr);
        SDKInit::ResetForTests();
        testsupport::UseLocalAdStandIns();
    }
    // The ad service and the SDK state live outside the fixture and would outlast the test, so
    // both are cleared again on the way out.
    ~BannerTest() override {
        engine::SetAds(nullptr);
        SDKInit::ResetForTests();
    }
    // Clicks the play button and runs one frame, so callers see the state after the level has had
    // a frame to load. A failed ASSERT in here ends this helper and not the calling test, which
    // carries on with its own checks.
    void PressPlay(SceneMainUI& menu) {
        BasePanel* play = menu.TabPanel(SceneMainUI::kPlay);
        ASSERT_NE(play, nullptr);
        play->transform().Find("playBtn")->gameObject().GetComponent<engine::ui::Button>()->onClick.OnNext();
        game.world.Step(HeadlessMatch::kFrame);
    }
    int LinesStartingWith(const std::string& start) const {
        int n = 0;
        // rfind with position 0 can match at the very start of the line and nowhere else, which
        // makes it a prefix test. The comparison adds 1 for a match and 0 otherwise.
        for (const std::string& l : log) n += l.rfind(start, 0) == 0;
        return n;
    }
    // Asks the ad service itself, so the tests can compare what is up with what the log says.
    static bool BannerUp() { return engine::Ads().IsShowing(engine::AdKind::Banner); }
};

TEST_F(BannerTest, UpDuringPlayDownOnTheMenu) {
    ASSERT_TRUE(game.world.LoadSceneNow(0));
    SceneMainUI& menu = Menu();
    LevelSetting::SetValue(2);
    EXPECT_FALSE(BannerUp()) << "no banner over the menu at start-up";
    PressPlay(menu);
    EXPECT_TRUE(BannerUp());
    // One line means that the press raised the banner once, not once for each step of starting the
    // level.
    EXPECT_EQ(LinesStartingWith("ads: showing local banner"), 1);
    // The results' replay loads the level again without the menu: the banner stays.
    game.match->Step();
    EXPECT_TRUE(BannerUp());
    // Next level: the menu shows again, and the banner goes.
    SceneMainUI::ShowOnTab(SceneMainUI::kPlay, false);
    EXPECT_FALSE(BannerUp());
    // The count covers the whole test so far: neither starting the level nor stepping the match
    // may have hidden the banner before the menu came back.
    EXPECT_EQ(LogCount("ads: hiding banner"), 1);
    PressPlay(menu);
    EXPECT_TRUE(BannerUp()) << "up again for the next match";
}

TEST_F(BannerTest, APurchaseTakesTheBannerDownForGood) {
    ASSERT_TRUE(game.world.LoadSceneNow(0));
    SceneMainUI& menu = Menu();
    LevelSetting::SetValue(2);
    PressPlay(menu);
    ASSERT_TRUE(BannerUp());
    SDKInit::Instance()->BuyProduct(ShopProductNames::gems0);  // headless: confirmed at once
    // An ASSERT, because the checks that follow mean nothing unless the purchase has set the
    // no-ads value.
    ASSERT_EQ(SDKInit::NOADS().Value(), 1);
    EXPECT_FALSE(BannerUp()) << "the paid-for no-ads takes the strip away at once";
    // Goes back to the menu and into a second match, the path that brings the banner up again in
    // the test above. Here the no-ads value has to stop it.
    SceneMainUI::ShowOnTab(SceneMainUI::kPlay, false);
    PressPlay(menu);
    EXPECT_FALSE(BannerUp());
    // The first press came before the purchase and showed the banner, so it adds no refusal.
    // Exactly one attempt in the whole test may be turned down.
    EXPECT_EQ(LogCount("ads: no banner: the ads are removed"), 1);
}

// The shop shortcut at the top right: international edition only, past level 3, while a tab
// is selected; a click opens the shop.
class ShopShortcutTest : public MenuTest {
protected:
    // The edition is kept in static state, so the Chinese default goes back in for the tests that
    // run later.
    ~ShopShortcutTest() override { SetEdition(true); }
    // Writes both the plain flag and the setting, so that code reading either one sees the same
    // edition.
    static void SetEdition(bool chinese) {
        EnterScene::chineseEdition = chinese;
        EnterScene::IsChinese().SetValue(chinese);
    }
};

TEST_F(ShopShortcutTest, ShownByEditionLevelAndTab) {
    struct Case {
        bool chinese;
        int level;
        bool menuShown;
        bool shortcutShown;
    };
    // Levels 3 and 4 mark the boundary. The level 12 row with the menu hidden shows that a high
    // level is not enough without a selected tab, and the two Chinese rows show that the edition
    // rules the shortcut out at a low and a high level alike.
    const Case cases[] = {{false, 3, true, false}, {false, 4, true, true}, {false, 12, false, false},
                          {true, 4, true, false},  {true, 12, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chinese " << c.chinese << ", level " << c.level << ", menu " << c.menuShown);
        // Edition and level are set before the menu is spawned, so these rows check the state the
        // shortcut starts in. The next test changes the level under an open menu.
        SetEdition(c.chinese);
        LevelSetting::SetValue(c.level);
        ASSERT_TRUE(game.world.LoadSceneNow(0));
        SceneMainUI& menu = Menu();
        if (!c.menuShown) menu.Hide();
        engine::Transform* shortcut = menu.transform().Find("RightUpBuyBtn");
        ASSERT_NE(shortcut, nullptr);
        EXPECT_EQ(shortcut->gameObject().activeSelf(), c.shortcutShown);
        // Each case builds its own menu. The old one is destroyed and a frame is run first, so
        // that two menus do not stand side by side.
        game.world.Destroy(&menu.gameObject());
        game.world.Step(HeadlessMatch::kFrame);
    }
}

TEST_F(ShopShortcutTest, FollowsTheLevelAndOpensTheShop) {
    SetEdition(false);
    LevelSetting::SetValue(3);
    ASSERT_TRUE(game.world.LoadSceneNow(0));
    SceneMainUI& menu = Menu();
    engine::GameObject& shortcut = menu.transform().Find("RightUpBuyBtn")->gameObject();
    EXPECT_FALSE(shortcut.activeSelf());
    LevelSetting::SetValue(4);
    EXPECT_TRUE(shortcut.activeSelf()) << "shown as soon as the level passes 3";
    shortcut.GetComponent<engine::ui::Button>()->onClick.OnNext();
    // index is the value that a click writes and NowIndex is the tab the menu has entered.
    // Checking both proves that the click was carried through.
    EXPECT_EQ(menu.index.Value(), SceneMainUI::kShop);
    EXPECT_EQ(menu.NowIndex, SceneMainUI::kShop);
    menu.Hide();
    EXPECT_FALSE(shortcut.activeSelf()) << "gone while a match is played";
    menu.Show();
    // Hide dropped the tab selection, so a tab is picked again before the shortcut is expected
    // back.
    menu.index.SetValue(SceneMainUI::kPlay);
    EXPECT_TRUE(shortcut.activeSelf());
}

class PopupTest : public ScreensTest {};

TEST_F(PopupTest, EachLevelIntroducesItsPropOnce) {
    struct Case {
        int level;
        bool shown;
        PropType kind;
    };
    // The order of the rows matters: the second level 6 row expects nothing because the first has
    // already introduced that prop. Level 7 has no prop of its own. The empty kind in those two
    // rows is not read, since the loop moves on before comparing it.
    const Case cases[] = {{6, true, PropType::Epinephrine}, {6, false, {}}, {7, false, {}},
                          {8, true, PropType::SetTrap},     {11, true, PropType::Shield},
                          {14, true, PropType::Radar},      {18, true, PropType::InvisibleCloak}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Load(c.level);
        // A level stands still until its first tap, so without this the speed check below would
        // pass even if the popup froze nothing.
        game.Tap();
        stack().PushPanel(UIPanelType::UnlockPropPanel);
        auto* popup = Panel<UnlockPropUI>(UIPanelType::UnlockPropPanel);
        EXPECT_EQ(stack().TopName() == UIPanelType::UnlockPropPanel, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(popup->prop, c.kind);
        EXPECT_LT(GameManager::Speed, 0.01f) << "the match waits behind the popup";
        // The stock is read just before the click and compared as a difference, so units left from
        // earlier cases do not matter.
        const int before = PropsManager::PropNum(c.kind);
        popup->transform().Find("getOneButton")->gameObject().GetComponent<engine::ui::Button>()->onClick.OnNext();
        EXPECT_EQ(PropsManager::PropNum(c.kind), before + UnlockPropUI::kUnits);
        EXPECT_NE(stack().TopName(), UIPanelType::UnlockPropPanel);
        EXPECT_GT(GameManager::Speed, 0.5f);
    }
}

TEST_F(PopupTest, TheUnlockPopupSaysWhatTheShopSaysInBothEditions) {
    struct Case {
        bool chinese;
        const char* description;
    };
    const Case cases[] = {{true, "杀手和幸存者都可获得短暂加速效果，持续2s"},
                          {false, "Get a faster speed for 2 seconds"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chinese);
        // The language is set before the level loads, so the popup is filled with it already in
        // force. The edition flag stays untouched, which is why it can serve to restore the
        // setting at the end.
        EnterScene::IsChinese().SetValue(c.chinese);
        // Forgets that level 6 has introduced its prop. Without this the second case would find
        // the popup already used up and fail at the ASSERT on the top panel.
        GameManager::SetLastUnlockPropLevel(0);
        Load(6);
        game.Tap();
        stack().PushPanel(UIPanelType::UnlockPropPanel);
        auto* popup = Panel<UnlockPropUI>(UIPanelType::UnlockPropPanel);
        ASSERT_EQ(stack().TopName(), UIPanelType::UnlockPropPanel);
        auto* text = popup->transform().Find("DescriptionText")->gameObject().GetComponent<engine::ui::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, c.description);
        stack().PopPanel();
    }
    EnterScene::IsChinese().SetValue(EnterScene::chineseEdition);
}

TEST_F(PopupTest, TheGiftComesAfterEveryFourthWinFromLevelTenOnce) {
    struct Case {
        int level;
        bool offered;
    };
    // The gift falls on level 10 and then on each fourth level: 10 + 4 = 14 and 14 + 4 = 18. Level
    // 12 is a multiple of four but is not offered, since the count starts at ten. The repeated 10
    // checks that a level gives its gift once.
    const Case cases[] = {{9, false}, {10, true}, {10, false}, {11, false}, {12, false}, {14, true}, {18, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Load(c.level);
        game.Tap();
        stack().PushPanel(UIPanelType::WinPanel);
        // Pushed over the win panel, as after a real win. When no gift is due the panel must not
        // stay on top, so both outcomes end on the win panel below.
        stack().PushPanel(UIPanelType::FreePropPanel);
        EXPECT_EQ(stack().TopName() == UIPanelType::FreePropPanel, c.offered);
        if (c.offered) {
            auto* gift = Panel<FreePropUI>(UIPanelType::FreePropPanel);
            // The popup chooses the prop, so the test reads the kind from it instead of listing
            // one in the table.
            const int before = PropsManager::PropNum(gift->prop);
            gift->OnGetButtonClicked();
            EXPECT_EQ(PropsManager::PropNum(gift->prop), before + FreePropUI::kUnits);
        }
        EXPECT_EQ(stack().TopName(), UIPanelType::WinPanel);
        stack().PopPanel();
    }
}

TEST_F(PopupTest, WithoutAGrantedVideoNothingIsGivenAndThePopupStays) {
    // Makes the video request fail, so the doubled reward has nothing to pay for it.
    AdRequests::SetReady(false);
    Load(6);
    game.Tap();
    stack().PushPanel(UIPanelType::UnlockPropPanel);
    auto* popup = Panel<UnlockPropUI>(UIPanelType::UnlockPropPanel);
    const int before = PropsManager::PropNum(PropType::Epinephrine);
    popup->OnGetDoubleButtonClicked();
    EXPECT_EQ(PropsManager::PropNum(PropType::Epinephrine), before);
    // A refusal must not use up the popup: it stays on top with the stock unchanged.
    EXPECT_EQ(stack().TopName(), UIPanelType::UnlockPropPanel);
    EXPECT_EQ(LogCount("rewarded video UnlockProp_GetDouble: refused"), 1);
}

}  // namespace
