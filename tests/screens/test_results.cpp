// The win and defeat screens: the coins, the doubled reward, the ways out by level.
#include "ScreensFixture.h"
#include "foundation/settings/GameSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/results/DefeatPanelUI.h"
#include "ui/results/GameOverShowText.h"
#include "ui/results/WatchAgain.h"
#include "ui/results/WinPanelUI.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Image.h"
#include "ui/hud/GameUI.h"

namespace {

// Drives headless matches to a win or a defeat and checks what the result screens pay, show, log
// and report. The usual path is to load a level, tap to start, bring up the result panel, press
// its buttons through their onClick, run enough frames for the effect, then read the money, the
// level, the panel stack or the log. Much of that state is static or global, such as GameManager,
// GameSetting and the installed hook, so a test sets what it depends on before it measures.
TEST(CoinTally, KillersEarnForCatchesAndSurvivorsForSwitchesAndRescues) {
    struct Case {
        const char* what;
        GameDataCount deeds;
        bool killer;
        int coins;
    };
    // The deeds are listed as catches, rescues, switches. The expected sums fit 30 coins for
    // taking part plus 10 for each deed that counts for the side: {0, 1, 2} gives a survivor 30 +
    // 10 + 20 = 60, and {1, 0, 4} gives a killer 30 + 10 = 40.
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
        // Asked for before the tap, because the reveal that deals the sides comes after it. The
        // wait below then confirms that the player really became the killer.
        if (asKiller) game.reveal().SetZombieIsPlayer = true;
        game.Tap();
        if (asKiller) {
            EXPECT_TRUE(game.RunUntil([] { return GameManager::Player() && GameManager::Player()->IsZombie(); }, 10));
        }
        // Written after the match has started and before the win panel is pushed, so the panel
        // finds these deeds when it enters.
        game.controller().gameDataCount = deeds;
        stack().PushPanel(UIPanelType::WinPanel);
        stack().PushPanel(UIPanelType::FreePropPanel);
    }
    engine::GameObject* Part(BasePanel* panel, const char* path) {
        engine::Transform* t = panel->transform().Find(path);
        // Gives null for a path the panel lacks. Click asserts on that, while tests that
        // dereference the result directly rely on the path being there.
        return t ? &t->gameObject() : nullptr;
    }
    void Click(BasePanel* panel, const char* path) {
        engine::GameObject* object = Part(panel, path);
        ASSERT_NE(object, nullptr) << path;
        // Raises the click straight on the button's event, with no pointer involved, so it says
        // nothing about whether a player could press the button. The upgrade case checks
        // interactable separately for that reason.
        object->GetComponent<engine::ui::Button>()->onClick.OnNext();
    }
    // Counts 60 frames to the second and adds two, so an effect lasting exactly that long has
    // finished: 2 seconds become 122 frames.
    void RunSeconds(float seconds) { game.RunFrames(static_cast<int>(seconds * 60) + 2); }
    // `level` lost: the player, a survivor, caught by the killer; the defeat screen is up.
    DefeatPanelUI* LoseCaught(int level) {
        // The side is forced before the level loads, so that the killer is someone other than the
        // player and can catch them.
        ForcePlayerSide(false);
        Load(level);
        game.Tap();
        // PlayerDead below is handed ZombiePlayer, so the killer must have been revealed first.
        // The checks here are EXPECTs because ASSERT can't be used in a function that returns a
        // value; callers assert on the returned panel instead.
        EXPECT_TRUE(game.RunUntil([] { return ZombieShowTimer::HasZombie; }, 10));
        HumanBase* player = GameManager::Player();
        EXPECT_TRUE(player && !player->IsZombie());
        if (player) player->PlayerDead(ZombieShowTimer::ZombiePlayer);
        // The defeat screen doesn't come up in the same call as the catch, so frames run until it
        // tops the stack.
        EXPECT_TRUE(game.RunUntil([&] { return stack().TopName() == UIPanelType::DefeatPanel; }, 5));
        return Panel<DefeatPanelUI>(UIPanelType::DefeatPanel);
    }
    // The HUD's survivor icons that show a caught survivor.
    int CaughtIcons() {
        GameUI* hud = Panel<GameUI>(UIPanelType::GamePanel);
        engine::Transform* group = hud ? hud->transform().Find("Data/left/Group") : nullptr;
        int caught = 0;
        // A missing HUD or icon group counts as no caught survivors. Inactive icons are passed
        // over even if they carry the caught picture.
        if (group)
            for (engine::Transform* icon : group->children())
                if (auto* image = icon->gameObject().GetComponent<engine::ui::Image>();
                    image && icon->gameObject().activeSelf() && image->sprite == hud->deadPic)
                    ++caught;
        return caught;
    }
    static std::vector<std::string> AnalyticsLines() {
        // The lines can be read only from an AnalyticsLog; with another sink installed the list is
        // empty.
        auto* file = dynamic_cast<engine::AnalyticsLog*>(&engine::Analytics());
        return file ? std::vector<std::string>(file->lines().begin(), file->lines().end()) : std::vector<std::string>{};
    }
    static int LinesWith(const std::vector<std::string>& lines, const std::string& part) {
        int n = 0;
        // The comparison adds 0 or 1, so a line that holds the part twice still counts once.
        for (const std::string& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(ResultsTest, TheDoubledRewardIsPaidOnceAndTheExitAddsNothing) {
    // Starting from nothing makes the total equal the reward, so 120 can only be the doubled 60.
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
    // The rows' texts are kept before the press, since doubling rewrites them in place.
    for (int i = 0; i < GameOverShowText::kRows; ++i) before.push_back(rowCoins(i));
    Click(win, "buttons/doubleBtn");
    RunSeconds(WinPanelUI::kCountSeconds);
    EXPECT_EQ(GameSetting::Money().Value(), 120);
    EXPECT_EQ(LogCount("result: coins doubled to 120"), 1);
    for (int i = 0; i < GameOverShowText::kRows; ++i) {
        const std::string now = rowCoins(i);
        // A row without coins must stay blank, and the test for empty also keeps std::stoi from
        // throwing on it. A row that showed 30 must now show 60.
        EXPECT_EQ(now, before[i].empty() ? "" : std::to_string(2 * std::stoi(before[i]))) << "row " << i << " shows the doubled coins";
    }
    // Leaving normally pays the reward. After the doubling it must add nothing, so the money stays
    // at 120 while the level still goes from 4 to 5.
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
    // Twenty frames are a third of a second, which lands inside the count: the money is then
    // strictly between 100 and the final 160.
    game.RunFrames(20);
    const int midway = GameSetting::Money().Value();
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 160);
    // Pressed while the first count is still running. A second count would end above 160, and a
    // second exit would raise the level past 5.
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
    // Levels on both sides of 3 are included to show that the upgrade-only choice belongs to that
    // level alone.
    for (const Case c : {Case{3, true, false, false}, Case{4, false, true, true}, Case{2, false, true, true}}) {
        SCOPED_TRACE(c.level);
        Win(c.level, {});
        WinPanelUI* win = Panel<WinPanelUI>(UIPanelType::WinPanel);
        EXPECT_EQ(Part(win, "buttons/Upgrade")->activeSelf(), c.upgrade);
        EXPECT_EQ(Part(win, "buttons/PlayAgain")->activeSelf(), c.replay);
        EXPECT_EQ(Part(win, "buttons/NextLevel")->activeSelf(), c.next);
        // Takes the win panel down before the next case loads its level and pushes its own.
        stack().PopPanel();
    }
}

TEST_F(ResultsTest, TheKillersTallyShowsNoCoinsForTheEscapedRowWhenSomeoneEscaped) {
    Win(4, {3, 0, 0}, true);
    ASSERT_TRUE(GameManager::Player() && GameManager::Player()->IsZombie());
    GameManager::GoOutHumanSize = 1;
    // The panel was already up when the escape was recorded, so it is popped and pushed again to
    // build its rows with the new number.
    stack().PopPanel();
    stack().PushPanel(UIPanelType::WinPanel);
    WinPanelUI* win = Panel<WinPanelUI>(UIPanelType::WinPanel);
    auto* money = Part(win, "Datas/victory/strs/row1/money")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(money->text, "");
    // Only the row's text is blank. The total is still 30 + 3 * 10 = 60.
    EXPECT_EQ(win->GetMoney(), 60);
}

TEST_F(ResultsTest, AKillerWhoLosesGetsTheWayOutAfterOneFrameAndNoContinue) {
    Load(4);
    game.Tap();
    ASSERT_TRUE(game.RunUntil([] { return ZombieShowTimer::HasZombie; }, 10));
    // The side isn't forced here, so the test reads which one was dealt and the expectations
    // follow it: after two frames a survivor still has the offer, a killer doesn't.
    const bool killer = GameManager::Player() && GameManager::Player()->IsZombie();
    stack().PushPanel(UIPanelType::DefeatPanel);
    DefeatPanelUI* defeat = Panel<DefeatPanelUI>(UIPanelType::DefeatPanel);
    ASSERT_NE(defeat, nullptr);
    game.RunFrames(2);
    EXPECT_EQ(defeat->offerRunning(), !killer);
    engine::Transform* skip = defeat->transform().Find("buttons/SkipLevel");
    EXPECT_EQ(skip->gameObject().activeSelf(), !killer);
    // Once the offer's time has run out, both sides must be in the same state, with the offer over
    // and its button hidden.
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
    // Set well away from 20, so the reading after continuing shows that the clock was set to 20,
    // not left at 40 or raised to 60.
    clock.timer = 40;
    game.controller().SetDefeat();
    ASSERT_TRUE(game.RunUntil([&] { return stack().TopName() == UIPanelType::DefeatPanel; }, 5));
    // Called directly, with no frame run afterwards, so the clock is read before it can tick down
    // and the panel must already be off the stack.
    Panel<DefeatPanelUI>(UIPanelType::DefeatPanel)->ContinueMatch();
    EXPECT_NEAR(clock.timer, 20, 0.01f);
    EXPECT_FALSE(GameManager::isDead);
    EXPECT_GT(GameManager::Speed, 0.5f);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel"}));
}

// A caught survivor who watches the video stands up as a rescued one does: the match counts
// it in play again, its timeline has the rescue, and the HUD crosses out nobody.
TEST_F(ResultsTest, ARevivedPlayerCountsAmongTheSurvivorsAgain) {
    DefeatPanelUI* defeat = LoseCaught(4);
    ASSERT_NE(defeat, nullptr);
    RunSeconds(1);
    // Both counts are taken after the catch and compared as differences, so the check holds
    // however many other survivors are out by then.
    const int inPlayCaught = GameManager::LiveHumanSize;
    const int caughtBefore = CaughtIcons();
    ASSERT_GE(caughtBefore, 1) << "the HUD shows the player caught";
    Click(defeat, "buttons/SkipLevel");
    RunSeconds(1);
    EXPECT_FALSE(GameManager::Player()->IsDead);
    EXPECT_FALSE(GameManager::isDead);
    EXPECT_EQ(GameManager::LiveHumanSize, inPlayCaught + 1);
    EXPECT_EQ(game.Events(MatchEventKind::Rescue), 1) << "the revive is a line of the timeline";
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel"}));
    EXPECT_EQ(CaughtIcons(), caughtBefore - 1) << "the player's own icon is not crossed out";
    EXPECT_GT(GameManager::Speed, 0.5f);
}

// The defeat screen's ways on besides replaying: "去升级" opens the upgrade screen at every
// level, Esc goes back to the menu's play tab. Both are lines of the log.
TEST_F(ResultsTest, TheDefeatScreenLeadsToTheUpgradeScreenAndEscToTheMenu) {
    struct Case {
        const char* what;
        int level;
        bool escape;
        int tab;
        const char* panel;
    };
    const Case cases[] = {
        {"upgrade on level 2", 2, false, SceneMainUI::kUpgrade, "panel: open UpgradeUI"},
        {"upgrade on level 5", 5, false, SceneMainUI::kUpgrade, "panel: open UpgradeUI"},
        {"Esc on level 2", 2, true, SceneMainUI::kPlay, "panel: open PlayUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DefeatPanelUI* defeat = LoseCaught(c.level);
        ASSERT_NE(defeat, nullptr);
        // The menu is spawned and then hidden, so that IsShow turning true below is the work of
        // the way out being tested.
        SceneMainUI& menu = SpawnMenu();
        menu.Hide();
        RunSeconds(DefeatPanelUI::kOfferSeconds);  // the offer is over: the buttons are up
        // Cleared after the defeat screen is up, so each count below covers only what the press
        // caused.
        log.clear();
        if (c.escape) {
            // The key is held for exactly one step and then released, so a single press is seen
            // and nothing carries over into the next case.
            engine::Input::KeyDown(engine::Key::Escape);
            game.world.Step(HeadlessMatch::kFrame);
            engine::Input::KeyUp(engine::Key::Escape);
        } else {
            EXPECT_TRUE(Part(defeat, "buttons/Upgrade")->GetComponent<engine::ui::Button>()->interactable)
                << "the button takes the player's click";
            Click(defeat, "buttons/Upgrade");
        }
        game.RunFrames(2);
        EXPECT_TRUE(SceneMainUI::IsShow);
        EXPECT_EQ(menu.index.Value(), c.tab);
        EXPECT_FALSE(defeat->IsShown());
        EXPECT_FALSE(stack().Contains(UIPanelType::DefeatPanel));
        EXPECT_EQ(LogCount("panel: close DefeatPanel"), 1);
        EXPECT_EQ(LogCount(c.panel), 1);
        // The menu goes before the next case spawns its own, and the frame after it lets the
        // destruction take effect.
        game.world.Destroy(&menu.gameObject());
        game.RunFrames(1);
    }
}

// The window's side of "watch again", as a test plays it: whether a replay is kept, and the
// presses that reach it.
struct WatchAgainStandIn final : IWatchAgain {
    bool kept = false;
    bool watchable = true;  // false: the kept file went away before the press
    int watched = 0;
    bool HasReplay() const override { return kept; }
    bool WatchLastMatch() override {
        // Counted before the result is known, so a press that finds the replay gone is still seen
        // to have reached the hook.
        ++watched;
        return kept && watchable;
    }
};

// The small "watch again" button of both result screens shows only while a replay of the
// match is kept, which the window does a step after the screen entered, and a press goes to
// the window's hook; the screen itself stays. Headless, nothing is installed and it stays hidden.
TEST_F(ResultsTest, WatchAgainShowsOnlyWithAReplayOfTheMatchAndCallsTheWindowsHook) {
    struct Case {
        const char* what;
        bool installed, kept, watchable;
    };
    const Case cases[] = {
        {"headless: no hook", false, false, true},
        {"a window whose match kept no replay", true, false, true},
        {"a window with the match's replay", true, true, true},
        {"a window whose replay went away", true, true, false},
    };
    for (const bool win : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(win ? "win: " : "defeat: ") + c.what);
            // The hook lives for one case only and is registered by pointer, so
            // SetWatchAgain(nullptr) has to run before the end of the loop body.
            WatchAgainStandIn hook;
            hook.watchable = c.watchable;
            SetWatchAgain(c.installed ? &hook : nullptr);
            BasePanel* panel = nullptr;
            if (win) {
                Win(4, {});
                panel = Panel<WinPanelUI>(UIPanelType::WinPanel);
            } else {
                panel = LoseCaught(4);
            }
            ASSERT_NE(panel, nullptr);
            const char* name = win ? "WinPanel" : "DefeatPanel";
            const bool shown = c.installed && c.kept;
            game.RunFrames(2);
            EXPECT_FALSE(Part(panel, "buttons/WatchAgain")->activeSelf()) << "nothing is kept yet";
            // Changed only after the screen has entered and run two frames, so the panel must keep
            // asking instead of deciding once on entry.
            hook.kept = c.kept;
            log.clear();
            game.RunFrames(2);
            EXPECT_EQ(Part(panel, "buttons/WatchAgain")->activeSelf(), shown);
            // Two frames pass with the replay kept, yet the offer is logged once: the line marks
            // the button's appearance, not each frame it is shown.
            EXPECT_EQ(LogCount(std::string("results: ") + name + " offers to watch the match again"), shown ? 1 : 0);
            if (shown) {
                Click(panel, "buttons/WatchAgain");
                game.RunFrames(2);
                EXPECT_EQ(hook.watched, 1);
                EXPECT_EQ(stack().TopName(), name) << "the result screen stays";
                EXPECT_EQ(LogCount("results: no replay to watch"), c.watchable ? 0 : 1);
            } else {
                // With no button to press, the function is called directly. It must fail and log
                // the same way whether no hook is installed or the hook has no replay.
                EXPECT_FALSE(WatchLastMatchAgain());
                EXPECT_EQ(LogCount("results: no replay to watch"), 1);
            }
            SetWatchAgain(nullptr);
            stack().PopPanel();
        }
    }
}

// The result shown reaches analytics: a defeat sends "Level_Defeat" with the level in three
// digits and the level-failed report, a win the level-finished report.
TEST_F(ResultsTest, ADefeatIsReportedToAnalytics) {
    // Resets the sink before the match begins. AnalyticsLines needs an AnalyticsLog in place
    // afterwards, or the counts of 1 below would fail.
    engine::SetAnalytics(nullptr);
    LoseCaught(7);
    const std::vector<std::string> lines = AnalyticsLines();
    // The event's label is padded to three digits, 7 becoming 007, while the report below carries
    // the level as plain 7.
    EXPECT_EQ(LinesWith(lines, R"("event":"Level_Defeat","label":"007")"), 1);
    EXPECT_EQ(LinesWith(lines, R"("level":"7","report":"failed")"), 1);
    EXPECT_EQ(LinesWith(lines, R"("report":"finished")"), 0);
    EXPECT_EQ(LogCount("analytics: level 7 failed"), 1);
}

TEST_F(ResultsTest, AWinIsReportedToAnalyticsOnce) {
    engine::SetAnalytics(nullptr);
    Load(4);
    game.Tap();
    // The win goes through the controller instead of the Win helper, which pushes the panel
    // itself, so the report is checked on the match's own path to the screen.
    game.controller().SetWin();
    game.RunFrames(2);
    const std::vector<std::string> lines = AnalyticsLines();
    EXPECT_EQ(LinesWith(lines, R"("level":"4","report":"finished")"), 1) << "once, though the screen enters twice";
    EXPECT_EQ(LinesWith(lines, "Level_Defeat"), 0);
}

}  // namespace
