// The win and defeat screens: the coins, the doubled reward, the ways out by level.
#include "ScreensFixture.h"
#include "foundation/settings/GameSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/results/DefeatPanelUI.h"
#include "ui/results/GameOverShowText.h"
#include "ui/results/WinPanelUI.h"

namespace {

TEST(CoinTally, KillersEarnForCatchesAndSurvivorsForSwitchesAndRescues) {
    struct Case {
        const char* what;
        GameDataCount deeds;
        bool killer;
        int coins;
    };
    const Case cases[] = {
        {"a survivor: 2 switches, 1 rescue", {0, 1, 2}, false, 60},
        {"a survivor who did nothing but escape", {0, 0, 0}, false, 30},
        {"a killer: 3 caught", {3, 0, 0}, true, 60},
        {"a killer's switches count for nothing", {1, 0, 4}, true, 40},
    };
    for (const Case& c : cases) EXPECT_EQ(GameOverShowText::GetMoney(c.deeds, c.killer), c.coins) << c.what;
}

class ResultsTest : public ScreensTest {
protected:
    // A won `level`; with `asKiller`, the player is revealed as the killer first.
    void Win(int level, GameDataCount deeds, bool asKiller = false) {
        Load(level);
        if (asKiller) game.reveal().SetZombieIsPlayer = true;
        game.Tap();
        if (asKiller) {
            EXPECT_TRUE(game.RunUntil([] { return GameManager::Player() && GameManager::Player()->IsZombie(); }, 10));
        }
        game.controller().gameDataCount = deeds;
        stack().PushPanel(UIPanelType::WinPanel);
        stack().PushPanel(UIPanelType::FreePropPanel);
    }
    engine::GameObject* Part(BasePanel* panel, const char* path) {
        engine::Transform* t = panel->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    void Click(BasePanel* panel, const char* path) {
        engine::GameObject* object = Part(panel, path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->onClick.OnNext();
    }
    void RunSeconds(float seconds) { game.RunFrames(static_cast<int>(seconds * 60) + 2); }
};

TEST_F(ResultsTest, TheDoubledRewardIsPaidOnceAndTheExitAddsNothing) {
    GameSetting::Money().SetValue(0);
    Win(4, {3, 1, 2});  // 60 coins whichever side the player plays
    WinPanelUI* win = Panel<WinPanelUI>(UIPanelType::WinPanel);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel", "WinPanel"})) << "no gift on level 4";
    RunSeconds(2);  // the tally's rows are up
    const auto rowCoins = [&](int i) {
        const std::string path = "Datas/victory/strs/row" + std::to_string(i) + "/money";
        return Part(win, path.c_str())->GetComponent<engine::ui::Text>()->text;
    };
    std::vector<std::string> before;
    for (int i = 0; i < GameOverShowText::kRows; ++i) before.push_back(rowCoins(i));
    Click(win, "buttons/doubleBtn");
    RunSeconds(WinPanelUI::kCountSeconds);
    EXPECT_EQ(GameSetting::Money().Value(), 120);
    EXPECT_EQ(LogCount("result: coins doubled to 120"), 1);
    for (int i = 0; i < GameOverShowText::kRows; ++i) {
        const std::string now = rowCoins(i);
        EXPECT_EQ(now, before[i].empty() ? "" : std::to_string(2 * std::stoi(before[i]))) << "row " << i << " shows the doubled coins";
    }
    Click(win, "buttons/NextLevel");
    RunSeconds(WinPanelUI::kCountSeconds);
    EXPECT_EQ(GameSetting::Money().Value(), 120);
    EXPECT_EQ(LevelSetting::Value(), 5);
}

TEST_F(ResultsTest, LeavingCountsTheCoinsUpAndASecondClickStartsNoSecondCount) {
    GameSetting::Money().SetValue(100);
    Win(4, {3, 1, 2});
    WinPanelUI* win = Panel<WinPanelUI>(UIPanelType::WinPanel);
    Click(win, "buttons/NextLevel");
    game.RunFrames(20);
    const int midway = GameSetting::Money().Value();
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 160);
    Click(win, "buttons/NextLevel");
    RunSeconds(WinPanelUI::kCountSeconds);
    EXPECT_EQ(GameSetting::Money().Value(), 160);
    EXPECT_EQ(LevelSetting::Value(), 5) << "raised once";
}

TEST_F(ResultsTest, LevelThreeOffersOnlyTheUpgrade) {
    struct Case {
        int level;
        bool upgrade, replay, next;
    };
    for (const Case c : {Case{3, true, false, false}, Case{4, false, true, true}, Case{2, false, true, true}}) {
        SCOPED_TRACE(c.level);
        Win(c.level, {});
        WinPanelUI* win = Panel<WinPanelUI>(UIPanelType::WinPanel);
        EXPECT_EQ(Part(win, "buttons/Upgrade")->activeSelf(), c.upgrade);
        EXPECT_EQ(Part(win, "buttons/PlayAgain")->activeSelf(), c.replay);
        EXPECT_EQ(Part(win, "buttons/NextLevel")->activeSelf(), c.next);
        stack().PopPanel();
    }
}

TEST_F(ResultsTest, TheKillersTallyShowsNoCoinsForTheEscapedRowWhenSomeoneEscaped) {
    Win(4, {3, 0, 0}, true);
    ASSERT_TRUE(GameManager::Player() && GameManager::Player()->IsZombie());
    GameManager::GoOutHumanSize = 1;
    stack().PopPanel();
    stack().PushPanel(UIPanelType::WinPanel);
    WinPanelUI* win = Panel<WinPanelUI>(UIPanelType::WinPanel);
    auto* money = Part(win, "Datas/victory/strs/row1/money")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(money->text, "");
    EXPECT_EQ(win->GetMoney(), 60);
}

TEST_F(ResultsTest, AKillerWhoLosesGetsTheWayOutAfterOneFrameAndNoContinue) {
    Load(4);
    game.Tap();
    ASSERT_TRUE(game.RunUntil([] { return ZombieShowTimer::HasZombie; }, 10));
    const bool killer = GameManager::Player() && GameManager::Player()->IsZombie();
    stack().PushPanel(UIPanelType::DefeatPanel);
    DefeatPanelUI* defeat = Panel<DefeatPanelUI>(UIPanelType::DefeatPanel);
    ASSERT_NE(defeat, nullptr);
    game.RunFrames(2);
    EXPECT_EQ(defeat->offerRunning(), !killer);
    engine::Transform* skip = defeat->transform().Find("buttons/SkipLevel");
    EXPECT_EQ(skip->gameObject().activeSelf(), !killer);
    RunSeconds(DefeatPanelUI::kOfferSeconds);
    EXPECT_FALSE(defeat->offerRunning());
    EXPECT_FALSE(skip->gameObject().activeSelf());
}

TEST_F(ResultsTest, ContinuingGivesTwentySecondsAndPlaysOn) {
    Load(4);
    game.Tap();
    ASSERT_TRUE(game.RunUntil([] { return ZombieShowTimer::HasZombie; }, 10));
    game.RunFrames(60 * 3);
    MyTimer& clock = game.reveal().GameTimer;
    clock.timer = 40;
    game.controller().SetDefeat();
    ASSERT_TRUE(game.RunUntil([&] { return stack().TopName() == UIPanelType::DefeatPanel; }, 5));
    Panel<DefeatPanelUI>(UIPanelType::DefeatPanel)->ContinueMatch(false);
    EXPECT_NEAR(clock.timer, 20, 0.01f);
    EXPECT_FALSE(GameManager::isDead);
    EXPECT_GT(GameManager::Speed, 0.5f);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel"}));
}

}  // namespace
