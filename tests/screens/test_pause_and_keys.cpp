// The desktop player's controls in a real match with the real screens: the pause panel (what
// it freezes, what it leaves as it was, where its buttons go), the keys and the pad's stick
// steering through the drag's path, and the number keys on the prop buttons.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "combat/props/PropUI.h"
#include "combat/props/PropsManager.h"
#include "match/controller/MatchPause.h"
#include "platform/core/Handle.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/ui/RectTransform.h"
#include "ui/pause/PausePanelUI.h"

namespace {

using engine::Input;
using engine::Key;

// Feeds keys, stick and pointer into the static Input and steps the world by hand, so a test
// decides exactly which frame sees which input. Results are read back from the match clock, the
// characters' places and the timeline's events.
class PauseAndKeysTest : public ScreensTest {
protected:
    // Input is static, so a key or stick still held at the end of a test would otherwise steer the
    // next one.
    ~PauseAndKeysTest() override { Input::Reset(); }

    // One frame in which `key` goes down (and comes up after it).
    void Press(Key key) {
        Input::BeginFrame();
        Input::KeyDown(key);
        // The step comes between key down and key up, so the match sees the key held in this frame
        // and released from the next one on.
        game.world.Step(HeadlessMatch::kFrame);
        Input::KeyUp(key);
    }
    // Frames with whatever is held, and nothing else fed.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Each step gets its own input frame, so a press made earlier is not taken for a new
            // one. Keys and stick set before the call stay held throughout.
            Input::BeginFrame();
            game.world.Step(HeadlessMatch::kFrame);
        }
    }
    // Level 2 after the first tap, the killer's reveal and its staging: the match runs.
    void Running() {
        Load(2);
        game.Tap();
        ASSERT_TRUE(game.RunUntil([] { return ZombieShowTimer::HasZombie; }, 10));
        // The clock starts once the reveal's staging is over.
        ASSERT_TRUE(game.RunUntil([this] { return GameManager::Speed > 0.5f && clock() > 2.0f; }, 10));
    }
    // Where the characters the AI plays stand, in the match's order.
    std::vector<engine::Vector3> AiPlaces() const {
        std::vector<engine::Vector3> at;
        // Keeps the order of the match's own list, so the same index means the same character in
        // two snapshots. AiWalked depends on that.
        for (HumanBase* h : game.controller().humanBases)
            if (h != GameManager::Player()) at.push_back(h->Position());
        return at;
    }
    // How far the AI's characters walked, all told, since `from`.
    float AiWalked(const std::vector<engine::Vector3>& from) const {
        const std::vector<engine::Vector3> now = AiPlaces();
        float sum = 0;
        // Adds up straight lines between the two snapshots, not the paths walked: a character that
        // went out and came back adds nothing. The loop ends with the shorter list, so lists of
        // different length are not read past their end.
        for (std::size_t i = 0; i < from.size() && i < now.size(); ++i) sum += engine::Vector3::Distance(from[i], now[i]);
        return sum;
    }
    // The value rises while the match runs. A ZombieShowTimer must exist in the scene, since the
    // lookup is not checked.
    float clock() const { return game.world.FindObjectOfType<ZombieShowTimer>()->GameTimer.timer; }
    // Formats the first event of this kind. With no such event the result is empty, so a search in
    // it finds nothing and the expectation fails with an empty message.
    std::string Line(MatchEventKind kind) const {
        for (const MatchEvent& e : game.timeline().events()) {
            if (e.kind != kind) continue;
            char line[160];
            MatchTimeline::Format(e, line, sizeof line);
            return line;
        }
        return {};
    }
};

TEST_F(PauseAndKeysTest, EscFreezesClockAiPropsAndTimeAndASecondEscGoesOnAsBefore) {
    Running();
    HumanBase* player = GameManager::Player();
    ASSERT_NE(player, nullptr);
    // Puts a cooldown in progress, so that there is a ratio which the pause can be seen to hold
    // still.
    ASSERT_TRUE(PropsManager::Instance()->UseProp(player, PropType::Epinephrine));
    const std::vector<engine::Vector3> aiBefore = AiPlaces();
    Run(10);
    // Without this the later check that the AI stands still would also pass for an AI that had not
    // been walking at all.
    ASSERT_GT(AiWalked(aiBefore), 0.1f) << "the AI walks before the pause";

    Press(Key::Escape);
    ASSERT_TRUE(MatchPause::Paused());
    EXPECT_EQ(stack().TopName(), PausePanelUI::kPanelName);
    const float clockAtPause = clock();
    const float matchTimeAtPause = game.timeline().matchTime();
    const std::vector<engine::Vector3> aiAtPause = AiPlaces();
    const float cooldownAtPause = PropsManager::Instance()->GetCdRatio(player, PropType::Epinephrine);
    const double engineTimeAtPause = game.world.time().time;
    // About three seconds of frames, long enough for the clock, the cooldown or the AI to show a
    // change if one of them were still running.
    Run(180);
    EXPECT_FLOAT_EQ(clock(), clockAtPause) << "the match clock";
    EXPECT_FLOAT_EQ(game.timeline().matchTime(), matchTimeAtPause);
    EXPECT_LT(AiWalked(aiAtPause), 1e-3f) << "the AI";
    EXPECT_FLOAT_EQ(PropsManager::Instance()->GetCdRatio(player, PropType::Epinephrine), cooldownAtPause)
        << "the speed boost's cooldown";
    EXPECT_DOUBLE_EQ(game.world.time().time, engineTimeAtPause) << "delayed calls and tweens";
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel", "PausePanel"})) << "nothing hidden, the HUD below";

    Press(Key::Escape);
    EXPECT_FALSE(MatchPause::Paused());
    EXPECT_EQ(stack().TopName(), UIPanelType::GamePanel);
    // The match speed and the engine's time scale are separate values, and both have to be back at
    // 1.
    EXPECT_FLOAT_EQ(GameManager::Speed, 1);
    EXPECT_FLOAT_EQ(game.world.time().timeScale, 1);
    Run(60);
    // Sixty frames are about one second; 0.9 leaves a little room for the frames around the key
    // press.
    EXPECT_GT(clock(), clockAtPause + 0.9f) << "the clock goes on";
    EXPECT_GT(AiWalked(aiAtPause), 0.1f) << "the AI goes on";
    EXPECT_EQ(game.Events(MatchEventKind::Pause), 1);
    EXPECT_EQ(game.Events(MatchEventKind::PauseEnd), 1);
    EXPECT_EQ(game.Events(MatchEventKind::Resume), 0) << "a revive's resume is another line";
    EXPECT_NE(Line(MatchEventKind::Pause).find("pause: Esc, "), std::string::npos) << Line(MatchEventKind::Pause);
    EXPECT_NE(Line(MatchEventKind::PauseEnd).find("resume: after the pause"), std::string::npos);
}

// An online room's match goes on for every player: the host's pause only opens the menu.
TEST_F(PauseAndKeysTest, InAMatchThatAPauseMustNotHoldTheMenuOpensOverTheRunningMatch) {
    Running();
    MatchPause::SetHoldsTheMatch(false);
    Press(Key::Escape);
    // Paused tells that the pause menu is open, not that the match stands still: here it is true
    // while clock and AI go on.
    ASSERT_TRUE(MatchPause::Paused());
    EXPECT_EQ(stack().TopName(), PausePanelUI::kPanelName);
    const float clockAtPause = clock();
    const std::vector<engine::Vector3> aiAtPause = AiPlaces();
    Run(60);
    EXPECT_GT(clock(), clockAtPause + 0.9f) << "the clock goes on under the menu";
    EXPECT_GT(AiWalked(aiAtPause), 0.1f) << "the AI goes on under the menu";
    EXPECT_FLOAT_EQ(game.world.time().timeScale, 1);
    Press(Key::Escape);
    EXPECT_FALSE(MatchPause::Paused());
    EXPECT_EQ(stack().TopName(), UIPanelType::GamePanel);
    EXPECT_FLOAT_EQ(GameManager::Speed, 1);
    EXPECT_EQ(game.Events(MatchEventKind::Pause), 1);
    EXPECT_EQ(game.Events(MatchEventKind::PauseEnd), 1);
}

TEST_F(PauseAndKeysTest, APauseBeforeTheFirstTapGoesBackToWaitingForIt) {
    Load(2);
    // P opens and closes the pause just as Esc does.
    Press(Key::P);
    ASSERT_TRUE(MatchPause::Paused());
    Press(Key::Return);  // the tap key, while paused: no tap
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel", "TapToPlay", "PausePanel"}));
    Press(Key::P);
    EXPECT_FALSE(MatchPause::Paused());
    // Leaving the pause has to bring back the speed from before it, which was frozen here. Setting
    // it to 1 would start the match without the tap.
    EXPECT_LT(GameManager::Speed, 0.01f) << "still frozen until the first tap";
    EXPECT_FALSE(InputManager::OpenTouch);
    Press(Key::Return);
    EXPECT_GT(GameManager::Speed, 0.5f) << "Return is the tap";
}

TEST_F(PauseAndKeysTest, LosingTheFocusPausesOnlyARunningMatch) {
    Load(2);
    Input::BeginFrame();
    // The loss of focus is fed between the start of the input frame and the step, in the same
    // place where Press feeds a key.
    Input::FocusLost();
    game.world.Step(HeadlessMatch::kFrame);
    EXPECT_FALSE(MatchPause::Paused()) << "waiting for the first tap is not running";
    game.Tap();
    ASSERT_TRUE(game.RunUntil([] { return GameManager::Speed > 0.5f; }, 2));
    Input::BeginFrame();
    Input::FocusLost();
    game.world.Step(HeadlessMatch::kFrame);
    EXPECT_TRUE(MatchPause::Paused());
    EXPECT_NE(Line(MatchEventKind::Pause).find("pause: focus lost"), std::string::npos) << Line(MatchEventKind::Pause);
}

TEST_F(PauseAndKeysTest, NoPauseOverAResultOrTheMenu) {
    Running();
    SpawnMenu();
    ASSERT_TRUE(SceneMainUI::IsShow);
    Press(Key::Escape);
    EXPECT_FALSE(MatchPause::Paused()) << "over the menu";
    // The menu goes away first, so that the next press is refused because of the defeat screen and
    // not because of the menu.
    SceneMainUI::Instance()->Hide();
    game.controller().SetDefeat();
    Run(2);
    Press(Key::Escape);
    EXPECT_FALSE(MatchPause::Paused()) << "over the defeat screen";
}

TEST_F(PauseAndKeysTest, TheMainMenuFromThePauseEndsTheMatchWithNoResult) {
    Running();
    // Makes a menu and hides it again, so that one exists for the pause panel's menu key to show.
    SpawnMenu();
    SceneMainUI::Instance()->Hide();
    Press(Key::Escape);
    ASSERT_TRUE(MatchPause::Paused());
    Press(Key::M);
    EXPECT_FALSE(MatchPause::Paused());
    EXPECT_TRUE(SceneMainUI::IsShow);
    EXPECT_FLOAT_EQ(game.world.time().timeScale, 1) << "the menu's time runs";
    const float clockInMenu = clock();
    Run(60 * 50);  // longer than the clock had left
    // Time runs again in the menu, yet the abandoned match's clock must not. Otherwise it would
    // run out here and produce a result.
    EXPECT_FLOAT_EQ(clock(), clockInMenu);
    EXPECT_FALSE(GameManager::isWin || GameManager::isDead);
    // None of the counts can be below zero, so a sum of 0 proves that each of the four events is
    // missing.
    EXPECT_EQ(game.Events(MatchEventKind::Win) + game.Events(MatchEventKind::Defeat) +
                  game.Events(MatchEventKind::ClockOut) + game.Events(MatchEventKind::ResultShown),
              0);
    EXPECT_EQ(LogCount("Level_Defeat 002"), 0);
}

TEST_F(PauseAndKeysTest, RestartLoadsTheLevelAfresh) {
    Running();
    // A handle, not the address: a fresh match may be made where the old one stood.
    const engine::Handle<GameManager> before(&game.controller());
    Press(Key::Escape);
    Press(Key::R);
    Run(3);
    EXPECT_FALSE(MatchPause::Paused());
    EXPECT_FLOAT_EQ(game.world.time().timeScale, 1);
    GameManager* after = game.world.FindObjectOfType<GameManager>();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(before.IsEmpty()) << "the old match is gone";
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel", "TapToPlay"}));
}

TEST_F(PauseAndKeysTest, KeysAndTheStickWalkTheWayTheyPoint) {
    struct Case {
        const char* what;
        Key key;                  // held, or Unknown for the stick
        engine::Vector2 stick;
        engine::Vector3 walk;     // the camera looks along -x: up is -x, right is +z
    };
    // The stick rows are not exact full pushes. A pull of 0.7 must still give more than 0.95 along
    // its direction, so a partial push steers at full strength. The push of 0.9 with 0.1 sideways
    // comes to about 0.99 once scaled to length 1.
    const Case cases[] = {
        {"W", Key::W, {}, {-1, 0, 0}},          {"up", Key::Up, {}, {-1, 0, 0}},
        {"S", Key::S, {}, {1, 0, 0}},           {"down", Key::Down, {}, {1, 0, 0}},
        {"D", Key::D, {}, {0, 0, 1}},           {"right", Key::Right, {}, {0, 0, 1}},
        {"A", Key::A, {}, {0, 0, -1}},          {"left", Key::Left, {}, {0, 0, -1}},
        {"stick right", Key::Unknown, {0.9f, 0.1f}, {0, 0, 1}},
        {"stick back", Key::Unknown, {0, -0.7f}, {1, 0, 0}},
    };
    Running();
    HumanBase* player = GameManager::Player();
    ASSERT_NE(player, nullptr);
    // Nobody catches the player over the cases.
    if (HumanBase* killer = ZombieShowTimer::ZombiePlayer; killer && killer != player) killer->gameObject().SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        Run(20);  // stand still
        // The team may open the door meanwhile: the camera's visit stops the match a while.
        ASSERT_TRUE(game.RunUntil([] { return GameManager::Speed > 0.5f && InputManager::OpenTouch; }, 10));
        const engine::Vector3 from = player->Position();
        if (c.key != Key::Unknown) Input::KeyDown(c.key);
        Input::PadStick(c.stick);
        Run(1);
        EXPECT_TRUE(InputManager::IsTouch);
        const engine::Vector3 d = InputManager::DeltaPos();
        EXPECT_GT(engine::Vector3::Dot(d, c.walk), 0.95f) << d.x << ", " << d.z;
        // The direction has been checked after one frame; these further frames show that the
        // character really walks that way. The dot product with the unit direction is the distance
        // covered along it.
        Run(20);
        const engine::Vector3 moved = player->Position() - from;
        EXPECT_GT(engine::Vector3::Dot(moved, c.walk), 0.3f) << moved.x << ", " << moved.z;
        // Back where it was, so that no wall comes near over the cases.
        if (c.key != Key::Unknown) Input::KeyUp(c.key);
        Input::PadStick({});
        Run(1);
        EXPECT_FALSE(InputManager::IsTouch) << "let go";
        // The transform and the navigation agent are both put back, so that the agent does not go
        // on from the place it had reached.
        player->transform().SetPosition(from);
        if (auto* agent = player->agent) agent->Warp(from);
    }
}

TEST_F(PauseAndKeysTest, AStickInItsDeadZoneStandsStillAndAFingerOutranksTheKeys) {
    Running();
    // The length of this push is about 0.18, small enough to count as no input at all.
    Input::PadStick({0.15f, -0.1f});
    Run(1);
    EXPECT_FALSE(InputManager::IsTouch);
    EXPECT_EQ(InputManager::DeltaPos(), engine::Vector3::Zero());
    // The stick goes back to rest, so that the rest of the test compares just the finger and the
    // key.
    Input::PadStick({});

    Input::BeginFrame();
    Input::PointerDown({600, 300});
    Input::PointerMove({600, 400});  // dragged up: towards -x
    game.world.Step(HeadlessMatch::kFrame);
    Input::KeyDown(Key::D);
    // The finger is still down and D is held too, so both sources ask for a direction in the same
    // frame.
    Run(1);
    EXPECT_LT(InputManager::DeltaPos().x, -0.95f) << "the drag, not the key";
    Input::BeginFrame();
    Input::PointerUp({600, 400});
    game.world.Step(HeadlessMatch::kFrame);
    Run(1);
    // D has been held all along, so it takes over without a new press.
    EXPECT_GT(InputManager::DeltaPos().z, 0.95f) << "the key once the finger is up";
}

TEST_F(PauseAndKeysTest, NumberKeysPressThePropButtonsFromTheLeft) {
    GameManager::SetLastUnlockPropLevel(6);  // no unlock popup holding the reveal
    Load(6);
    // Three of each kind, so that one use leaves 2 and a button cannot fail for lack of stock.
    for (int k = 0; k < kPropTypeCount; ++k) PropsManager::SetPropNum(static_cast<PropType>(k), 3);
    game.Tap();
    ASSERT_TRUE(game.RunUntil([this] { return GameManager::Speed > 0.5f && clock() > 0.5f; }, 10));
    std::vector<PropUI*> shown;
    game.world.FindObjectsOfType<PropUI>(shown);
    // The search can return buttons from groups that are not on screen, so those that are inactive
    // or under an inactive parent are dropped.
    std::erase_if(shown, [](PropUI* p) { return !p->gameObject().activeInHierarchy(); });
    ASSERT_EQ(shown.size(), 3u) << "one group of three buttons";
    auto left = [](const PropUI* p) { return p->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.x; };
    // The search promises no left-to-right order, while the key numbers follow the screen, so the
    // buttons are sorted by their x position.
    std::sort(shown.begin(), shown.end(), [&](PropUI* a, PropUI* b) { return left(a) < left(b); });
    HumanBase* player = GameManager::Player();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i]->KeyNumber(), static_cast<int>(i) + 1);
        const int before = PropsManager::Instance()->UseCount(player, shown[i]->propName);
        // Counts up from Num1, which relies on the number keys having consecutive values: button 0
        // gets Num1 and button 2 gets Num3.
        Press(static_cast<Key>(static_cast<int>(Key::Num1) + static_cast<int>(i)));
        EXPECT_EQ(PropsManager::Instance()->UseCount(player, shown[i]->propName), before + 1);
        EXPECT_EQ(shown[i]->num, 2) << "one of the stock spent, as by a click";
    }
    Press(Key::Escape);
    Press(Key::Num1);
    // The first button was pressed once before the pause and stands at 2; a press let through
    // would make it 1.
    EXPECT_EQ(shown[0]->num, 2) << "no prop through the pause";
}

TEST_F(PauseAndKeysTest, ReturnGoesOnFromTheResultsScreens) {
    ForcePlayerSide(false);  // a survivor's defeat offers the continue first
    Running();
    game.controller().SetDefeat();
    Run(2);
    ASSERT_EQ(stack().TopName(), UIPanelType::DefeatPanel);
    const engine::Handle<GameManager> lost(&game.controller());
    Press(Key::Return);
    Run(2);
    EXPECT_EQ(stack().TopName(), UIPanelType::DefeatPanel) << "not while the continue offer runs";
    // About six seconds, enough for the continue offer to run out so that Return is accepted.
    Run(60 * 6);
    Press(Key::Return);
    Run(3);
    EXPECT_TRUE(lost.IsEmpty()) << "played again";
    EXPECT_NE(game.world.FindObjectOfType<GameManager>(), nullptr);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"GamePanel", "TapToPlay"}));

    Press(Key::Return);  // the tap
    ASSERT_TRUE(game.RunUntil([this] { return GameManager::Speed > 0.5f && clock() > 0.5f; }, 10));
    // The win has to end on the menu, so one is made and hidden before the match is won.
    SpawnMenu();
    SceneMainUI::Instance()->Hide();
    game.world.FindObjectOfType<GameManager>()->SetWin();
    Run(2);
    ASSERT_TRUE(stack().Contains(UIPanelType::WinPanel));
    Press(Key::Return);
    Run(120);  // the coins count up first
    // The match was played on level 2, so going on from the win moves the setting to 3.
    EXPECT_EQ(LevelSetting::Value(), 3) << "the next level";
    EXPECT_TRUE(SceneMainUI::IsShow);
}

}  // namespace
