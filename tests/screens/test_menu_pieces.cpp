// The menu's small pieces: when the tab dots show, and the upgrade screen's picker.
#include "ScreensFixture.h"
#include "foundation/settings/GameSetting.h"
#include "match/controller/GameManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/levels/PlayScreenFlags.h"
#include "ui/menu/RedPointSelected.h"
#include "ui/services/Experiments.h"
#include "ui/settings/SceneSettingUI.h"

namespace {

using State = RedPointSelected::MenuState;
// Fixed days are passed in as data, so the dot rules give the same answer whatever the machine's
// clock says.
constexpr std::string_view kToday = "2026-12-24";
constexpr std::string_view kYesterday = "2026-12-23";

// The rule works on a plain State value, so this test needs no world and no menu.
TEST(RedPointRules, TheUpgradeDotNeedsTwoHundredCoinsALevelAboveThreeAndAnotherTab) {
    struct Case {
        const char* what;
        State state;
        bool shown;
    };
    // The columns are the open tab, the level, the coins, whether the first lottery play is
    // unused, the day of the last video play, and today. The rows 199 against 200 coins and level
    // 3 against level 4 hold the limits, and 150 coins on level 30 shows that a high level does
    // not make up for missing coins. Tab -1 counts as another tab, so the dot is due then too.
    const Case cases[] = {
        {"enough coins on level 4", {SceneMainUI::kPlay, 4, 200, false, kToday, kToday}, true},
        {"150 coins", {SceneMainUI::kPlay, 4, 150, false, kToday, kToday}, false},
        {"150 coins on a high level", {SceneMainUI::kPlay, 30, 150, false, kToday, kToday}, false},
        {"199 coins", {SceneMainUI::kPlay, 8, 199, false, kToday, kToday}, false},
        {"level 3", {SceneMainUI::kPlay, 3, 5000, false, kToday, kToday}, false},
        {"the upgrade tab open", {SceneMainUI::kUpgrade, 8, 5000, false, kToday, kToday}, false},
        {"no tab (a match)", {-1, 8, 5000, false, kToday, kToday}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(RedPointSelected::UpgradeDotShown(c.state), c.shown) << c.what;
}

TEST(RedPointRules, TheLotteryDotNeedsAFreePlayALevelAboveSixAndAnotherTab) {
    struct Case {
        const char* what;
        State state;
        bool shown;
    };
    // A free play is there when the first play is unused or when the last video play was not
    // today, so either one is enough. With the flag false and both days equal, nothing is left.
    // Coins are 0 throughout because this dot does not depend on them.
    const Case cases[] = {
        {"the first play unused", {SceneMainUI::kPlay, 7, 0, true, kToday, kToday}, true},
        {"today's video play unused", {SceneMainUI::kPlay, 7, 0, false, kYesterday, kToday}, true},
        {"both used", {SceneMainUI::kPlay, 7, 0, false, kToday, kToday}, false},
        {"level 6", {SceneMainUI::kPlay, 6, 0, true, kYesterday, kToday}, false},
        {"the lottery tab open", {SceneMainUI::kLottery, 9, 0, true, kYesterday, kToday}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(RedPointSelected::LotteryDotShown(c.state), c.shown) << c.what;
}

}  // namespace

namespace {
class MenuDotsTest : public ScreensTest {};

TEST_F(MenuDotsTest, TheUpgradeDotShowsOnTheMenuAndGoesWhenItsTabOpens) {
    // Level and coins are set before the menu exists and pass both limits of the upgrade dot: 8 is
    // above 3, and 300 is at least 200.
    LevelSetting::SetValue(8);
    GameSetting::Money().SetValue(300);
    ASSERT_TRUE(game.world.LoadSceneNow(0));
    engine::GameObject* menu = game.world.Instantiate(SceneMainUI::kTemplate, nullptr, engine::Vector3::Zero(),
                                                      engine::Quaternion::Identity());
    ASSERT_NE(menu, nullptr);
    // A few frames give the dot time to take its state before it is read.
    game.RunFrames(12);
    engine::Transform* dot = menu->transform().Find("DownImage/upgradeBtn/RedPoint");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->gameObject().activeSelf()) << "300 coins on level 8";
    menu->GetComponent<SceneMainUI>()->index.SetValue(SceneMainUI::kUpgrade);
    // No frame is run after the tab change, so the dot has to go as part of the change itself.
    EXPECT_FALSE(dot->gameObject().activeSelf()) << "the upgrade tab is open";
}
}  // namespace

namespace {
class PaidSideTest : public ScreensTest {
protected:
    // The experiment value and the side choice are static and would carry over into other tests,
    // so both are put back.
    ~PaidSideTest() override {
        Experiments::Choose_Camp().SetValue(0);
        PlayScreenFlags::Reset();
    }
    // Presses the button at a path below the panel. The path must lead to an object with a Button,
    // because neither lookup is checked.
    static void Click(BasePanel* panel, const char* path) {
        panel->transform().Find(path)->gameObject().GetComponent<engine::ui::Button>()->onClick.OnNext();
    }
};

TEST_F(PaidSideTest, TheSideBoughtOnThePlayTabDecidesTheNextMatchAndIsThenCleared) {
    struct Case {
        const char* button;
        bool playerIsKiller;
    };
    // The left button buys the killer's side and the right one the survivor's. Running them in
    // turn also shows that the first choice does not decide the second match.
    const Case cases[] = {{"bg/left/LeftSelectBtn", true}, {"bg/right/RightSelectBtn", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        LevelSetting::SetValue(4);
        // Both this experiment value and level 4 are set before the menu is spawned, so that the
        // side buttons are on offer.
        Experiments::Choose_Camp().SetValue(1);
        ASSERT_TRUE(game.world.LoadSceneNow(0));
        engine::GameObject* made = game.world.Instantiate(SceneMainUI::kTemplate, nullptr, engine::Vector3::Zero(),
                                                          engine::Quaternion::Identity());
        game.RunFrames(1);
        BasePanel* play = made->GetComponent<SceneMainUI>()->TabPanel(SceneMainUI::kPlay);
        ASSERT_NE(play, nullptr);
        // The side has to be chosen before play is pressed, because that press starts the match
        // the choice is meant for.
        Click(play, c.button);
        Click(play, "playBtn");
        game.RunFrames(2);
        ASSERT_NE(GameManager::Player(), nullptr);
        // The first tap, as TapToPlayUI takes it (this level was loaded by the play button).
        game.world.FindObjectOfType<GameManager>()->GameContinue();
        // Takes the tap prompt off the top of the stack, since the tap was made on the game
        // manager and not through the prompt.
        stack().PopPanel();
        // Who the killer is can be compared only once one has been picked, so the test waits for
        // that first.
        ASSERT_TRUE(game.RunUntil([] { return ZombieShowTimer::HasZombie; }, 10));
        EXPECT_EQ(ZombieShowTimer::ZombiePlayer == GameManager::Player(), c.playerIsKiller);
        EXPECT_EQ(PlayScreenFlags::IsAdsSelect, PlayScreenFlags::kNoSideChoice) << "the choice serves one match";
        game.world.Destroy(made);
        game.RunFrames(1);
    }
}

// The developer's level button and the level code raise the level under the open play tab:
// its caption, its side buttons and the tab locks follow at once.
TEST_F(PaidSideTest, ThePlayTabFollowsALevelChangedUnderIt) {
    struct Case {
        const char* how;
        void (*raise)(SceneSettingUI&);
    };
    // Two ways to the same change: the settings card's own handler, and a plain write to the level
    // setting. The lambdas capture nothing, which lets them convert to the function pointer in the
    // table.
    const Case cases[] = {{"developer level +1", [](SceneSettingUI& settings) { settings.LevelUp(); }},
                          {"level code 2", [](SceneSettingUI&) { LevelSetting::SetValue(LevelSetting::Value() + 1); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        LevelSetting::SetValue(3);
        Experiments::Choose_Camp().SetValue(1);
        ASSERT_TRUE(game.world.LoadSceneNow(0));
        engine::GameObject* made = game.world.Instantiate(SceneMainUI::kTemplate, nullptr, engine::Vector3::Zero(),
                                                          engine::Quaternion::Identity());
        game.RunFrames(1);
        SceneMainUI& menu = *made->GetComponent<SceneMainUI>();
        BasePanel* play = menu.TabPanel(SceneMainUI::kPlay);
        ASSERT_NE(play, nullptr);
        auto* caption = play->transform().Find("level")->gameObject().GetComponent<engine::ui::Text>();
        engine::GameObject& side = play->transform().Find("bg/left/LeftSelectBtn")->gameObject();
        auto* upgradeTab = menu.transform().Find("DownImage/upgradeBtn")->gameObject().GetComponent<engine::ui::Button>();
        EXPECT_EQ(caption->text, "关卡3");
        EXPECT_FALSE(side.activeSelf());
        // A click on the upgrade tab while it is still locked at level 3. The same click is
        // repeated after the level has been raised.
        upgradeTab->onClick.OnNext();
        EXPECT_EQ(menu.index.Value(), SceneMainUI::kPlay) << "the locked tab stays shut";
        EXPECT_EQ(LogCount("toast: 第 4 关解锁"), 1) << "and says when it opens";
        // The cast gives null if the panel under this name is of another type, and the ASSERT
        // below catches that.
        auto* settings = dynamic_cast<SceneSettingUI*>(stack().GetPanel(UIPanelType::Setting));
        ASSERT_NE(settings, nullptr);
        // No frame runs between this and the checks, so the caption, the side button and the lock
        // must react to the level change itself.
        c.raise(*settings);
        EXPECT_EQ(caption->text, "关卡4");
        EXPECT_TRUE(side.activeSelf()) << "the paid side is offered from level 4";
        upgradeTab->onClick.OnNext();
        EXPECT_EQ(menu.index.Value(), SceneMainUI::kUpgrade) << "the upgrade tab opens with level 4";
        // The toast check expects a count of 1 in each case. With the first case's line still in
        // the log, the second would count 2.
        log.clear();
        game.world.Destroy(made);
        game.RunFrames(1);
    }
}

TEST_F(PaidSideTest, TheSpecialLevelLeavesNoSettingsCardOverTheMatch) {
    // Level 5 is the value that has to be back in the setting after the special level has been
    // started.
    LevelSetting::SetValue(5);
    ASSERT_TRUE(game.world.LoadSceneNow(0));
    engine::GameObject* made = game.world.Instantiate(SceneMainUI::kTemplate, nullptr, engine::Vector3::Zero(),
                                                      engine::Quaternion::Identity());
    game.RunFrames(1);
    auto* settings = dynamic_cast<SceneSettingUI*>(stack().GetPanel(UIPanelType::Setting));
    ASSERT_NE(settings, nullptr);
    // Called directly, without pushing the panel, to have the card open as it is when the special
    // level is picked from it.
    settings->OnEnter();
    ASSERT_TRUE(settings->IsShown());
    settings->PlaySpecialLevel();
    game.RunFrames(20);  // the card shrinks away
    EXPECT_FALSE(settings->IsShown());
    // Starting the special level has to put the menu away as well as the card.
    EXPECT_FALSE(SceneMainUI::IsShow);
    EXPECT_EQ(LevelSetting::Value(), 5) << "the level played before comes back";
    game.world.Destroy(made);
    game.RunFrames(1);
}
}  // namespace
