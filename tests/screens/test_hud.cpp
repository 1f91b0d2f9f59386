// The HUD in a real match: the clock's text and its pulse, the extra time, the icons.
#include <cmath>

#include "ScreensFixture.h"
#include "foundation/events/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "foundation/events/EventCenter.h"
#include "ui/ShellStartUp.h"
#include "ui/hud/BloodEffectPanelUI.h"
#include "ui/hud/GameUI.h"

namespace {

// Drives a real headless match to a chosen moment and then reads the HUD through its panel, its
// named child objects and the log lines it writes. The clock tests share one route: load a level,
// tap, wait for the killer, set the match speed to zero and place the clock, so that values read
// afterwards stay put. The other tests look at the state before the first tap, or broadcast a game
// event in place of the play that would cause it. The fixture's log sink and global switches carry
// over between loads within one test.
class HudTest : public ScreensTest {
protected:
    // Level 4 after the killer's reveal, the match frozen with `remaining` seconds on the clock.
    GameUI& FrozenClock(float remaining, int level = 4) {
        Load(level);
        game.Tap();
        EXPECT_TRUE(game.RunUntil([] { return ZombieShowTimer::HasZombie; }, 10));
        game.RunFrames(1);
        GameManager::Speed = 0;
        MyTimer& clock = game.reveal().GameTimer;
        // The timer counts up, so the time left is set through the elapsed time: `remaining` 8
        // means timer = DurationTime - 8. The frame after it lets the HUD redraw from the new
        // value.
        clock.timer = clock.DurationTime - remaining;
        game.RunFrames(1);
        GameUI* hud = Panel<GameUI>(UIPanelType::GamePanel);
        EXPECT_NE(hud, nullptr);
        return *hud;
    }
    // The path is the HUD template's own, and a renamed node gives null here.
    engine::GameObject* ExtraTime() {
        engine::Transform* holder = Panel<GameUI>(UIPanelType::GamePanel)->transform().Find("Data/TimeData/root");
        return holder ? &holder->gameObject() : nullptr;
    }
};

TEST_F(HudTest, TheClockReadsWholeSecondsAndPulsesInTheLastTen) {
    struct Case {
        float remaining;
        const char* text;
        bool pulsing;
    };
    // The text rounds up (9.4 reads 00:10, 6.5 reads 00:07), and the pulse rests on a whole
    // second, which is why 10 and 7 expect the plain scale and 9.4 and 6.5 the enlarged one.
    const Case cases[] = {
        {45, "00:45", false}, {10, "00:10", false}, {9.4f, "00:10", true}, {7, "00:07", false}, {6.5f, "00:07", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        GameUI& hud = FrozenClock(c.remaining);
        ASSERT_NE(hud.clockText(), nullptr);
        EXPECT_EQ(*hud.clockText(), c.text);
        if (c.pulsing) {
            EXPECT_GT(hud.clockScale(), 1.05f);
            EXPECT_GT(hud.clockColor().r, 0.3f);
        } else {
            EXPECT_FLOAT_EQ(hud.clockScale(), 1);
            EXPECT_LT(hud.clockColor().r, 0.3f) << "the base colour, not the pulse's red";
        }
    }
}

TEST_F(HudTest, ExtraTimeGivesThirtySecondsOnceAndItsVideoComesAtTheEnd) {
    FrozenClock(8);
    engine::GameObject* holder = ExtraTime();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->activeSelf()) << "offered below ten seconds from level 3 on";
    auto* button = holder->transform().children()[0]->gameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.OnNext();
    MyTimer& clock = game.reveal().GameTimer;
    // 8 s left plus the 30 s given is 38.
    EXPECT_FLOAT_EQ(clock.DurationTime - clock.timer, 38);
    game.RunFrames(1);
    EXPECT_FALSE(holder->activeSelf()) << "once per match";
    EXPECT_EQ(LogCount("rewarded video moretime_30s: granted"), 0) << "no video before the end";
    // The event alone stands for the end of the match; the log is read with no frame in between,
    // so the video has to be requested within the broadcast.
    EventCenter::Broadcast(GameEvents::GameOver);
    EXPECT_EQ(LogCount("rewarded video moretime_30s: granted"), 1);
}

TEST_F(HudTest, ExtraTimeIsNotOfferedWithoutAVideoOrBeforeLevelThree) {
    struct Case {
        int level;
        bool videoReady;
    };
    // Each case fails just one condition: level 4 is high enough but has no video, level 2 has the
    // video but is too low.
    for (const Case c : {Case{4, false}, Case{2, true}}) {
        SCOPED_TRACE(c.level);
        AdRequests::SetReady(c.videoReady);
        FrozenClock(8, c.level);
        EXPECT_FALSE(ExtraTime()->activeSelf());
    }
}

TEST_F(HudTest, OneSurvivorIconPerSurvivorAndOneSwitchIconPerPress) {
    Load(4);
    game.RunFrames(10);  // the icons are laid out 0.1 s after the HUD enters
    engine::Transform* left = Panel<GameUI>(UIPanelType::GamePanel)->transform().Find("Data/left/Group");
    engine::Transform* right = Panel<GameUI>(UIPanelType::GamePanel)->transform().Find("Data/right/Group");
    ASSERT_TRUE(left && right);
    int survivors = 0, switches = 0;
    for (engine::Transform* t : left->children()) survivors += t->gameObject().activeSelf();
    for (engine::Transform* t : right->children()) switches += t->gameObject().activeSelf();
    // The list also holds the killer, who gets no survivor icon, hence the minus one.
    EXPECT_EQ(survivors, static_cast<int>(game.controller().humanBases.size()) - 1);
    EXPECT_EQ(switches, game.controller().ButtonSize());
}

TEST_F(HudTest, TheFirstTapClosesThePromptButNotWhileTheMenuIsShown) {
    Load(4);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel", "TapToPlay"}));
    SceneMainUI::IsShow = true;
    engine::Input::BeginFrame();
    engine::Input::PointerDown({640, 300});
    game.world.Step(HeadlessMatch::kFrame);
    EXPECT_LT(GameManager::Speed, 0.01f) << "a tap on the menu does not start the match";
    SceneMainUI::IsShow = false;
    // The pointer is released and a new input frame begun, so that the next PointerDown counts as
    // a fresh tap and not as the one already held.
    engine::Input::PointerUp({640, 300});
    engine::Input::BeginFrame();
    engine::Input::PointerDown({640, 300});
    game.world.Step(HeadlessMatch::kFrame);
    EXPECT_GT(GameManager::Speed, 0.5f);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel"}));
}

// The shell makes the danger overlay at start-up, so the killer's first sight of the player
// finds it: it comes up, and fades away once the player is out of sight.
TEST_F(HudTest, TheDangerOverlayIsMadeAtStartUpAndComesUpWhenThePlayerIsSeen) {
    Load(4);
    StartShell(game.world);
    game.RunFrames(1);
    engine::log::SetEnabled(true);  // the shell's developer switch turns the log off
    game.Tap();
    ASSERT_TRUE(game.RunUntil([] { return ZombieShowTimer::HasZombie; }, 10));
    ASSERT_EQ(LogCount("danger overlay: up"), 0) << "hidden until the killer sees the player";
    EventCenter::Broadcast(GameEvents::OpenBloodEffectUI);
    EXPECT_EQ(LogCount("danger overlay: up"), 1);
    auto* overlay = dynamic_cast<BloodEffectPanelUI*>(stack().GetPanel(UIPanelType::BloodEffect));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsShown());
    HumanBase* player = GameManager::Player();
    ASSERT_NE(player, nullptr);
    // Only a survivor can drop out of the killer's sight, so a player on the killer's side skips
    // the fade.
    if (!player->IsZombie()) {
        // Out of sight (once the reveal's staging lets the match run): it fades and hides itself.
        EXPECT_TRUE(game.RunUntil([&] { return !overlay->IsShown() || player->BeDiscovered; }, 10));
        // The wait also ends when the killer really sees the player, and then the overlay rightly
        // stays up with no line to count.
        if (!player->BeDiscovered) {
            EXPECT_EQ(LogCount("danger overlay: gone"), 1);
        }
    }
}
}  // namespace
