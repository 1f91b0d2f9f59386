// Player control: the drag direction, the joystick, steering, window jumps, walking out
// after an escape, the danger overlay, the rescue pose and the killer's switch hint.
#include <cmath>

#include "combat/props/PropsManager.h"
#include "foundation/settings/DebugSettings.h"
#include "match/level_objects/ButtonProp.h"
#include "platform/navigation/NavLink.h"
#include "platform/render/ScreenInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "test_characters_fixture.h"

namespace {

// Feeds pointer and key input to a scene with an input manager, a joystick and a player, runs
// frames, and reads the result from the agent, the animator and the interface. A touch passes
// through InputManager, which turns the drag into a world direction that the player walks along
// and the joystick ring draws. Input takes effect in the next frame, so the helpers set the
// pointer first and then step. Switches such as OpenTouch, GameManager::Speed and the debug
// settings are static and shared by all of these parts. Presses start at the middle of the 1280 by
// 720 screen, which leaves room to drag every way.
constexpr engine::Vector2 kPress{640, 360};

class PlayerControlTest : public CharacterWorld {
protected:
    // The input manager and the joystick exist before the player. One frame then runs so that the
    // components have started before a case sends input.
    void SetUp() override {
        world.CreateObject("InputManager")->AddComponent<InputManager>();
        joystick = world.CreateObject("JoyStick")->AddComponent<JoyStickTest>();
        player = AddPlayer();
        Step();
    }

    void Press(engine::Vector2 at) {
        engine::Input::PointerDown(at);
        Step();
    }
    // The pointer moves once and is then held there for the given number of frames, which gives
    // the agent time to speed up, turn or stop.
    void DragTo(engine::Vector2 at, int frames = 1) {
        engine::Input::PointerMove(at);
        Step(frames);
    }
    // The finger lifts where it already is, so the release adds no drag of its own.
    void Release() {
        engine::Input::PointerUp(engine::Input::pointerPosition());
        Step();
    }
    // BG is a static pointer that may be empty. An empty one counts as not shown.
    bool JoystickShown() const { return JoyStickTest::BG && JoyStickTest::BG->gameObject().activeSelf(); }

    // A window 0.4 ahead of the origin along +z, with its way through from z = -0.5 to z = 1.5.
    void AddWindowAhead() {
        engine::GameObject* window = AddBlock("Window", "Window", {0, 0.5f, 0.5f}, {2, 1, 0.2f});
        engine::GameObject* way = world.CreateObject("Link", &window->transform());
        auto* link = way->AddComponent<engine::NavLink>();
        // The ends are relative to the window, which stands at z = 0.5: 0.5 - 1 = -0.5 and 0.5 + 1
        // = 1.5.
        link->startPoint = {0, 0, -1};
        link->endPoint = {0, 0, 1};
    }

    JoyStickTest* joystick = nullptr;
    PlayerControl* player = nullptr;
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The offset is in screen pixels with y upwards. The direction is the unit vector expected in the
// world.
struct Drag {
    const char* name;
    engine::Vector2 offset;
    engine::Vector3 direction;
};

class DragDirectionTest : public PlayerControlTest, public ::testing::WithParamInterface<Drag> {};

// A drag (x, y) becomes the world direction (-y, 0, x) scaled to length 1. Up by 100 gives (-1, 0,
// 0), and left by a mere 5 still gives a full (0, 0, -1), so the length of the drag does not
// matter.
TEST_P(DragDirectionTest, ScreenDragMapsToTheWorldTheCameraSees) {
    Press(kPress);
    DragTo(kPress + GetParam().offset);
    ExpectNear(InputManager::DeltaPos(), GetParam().direction);
}

const float kDiagonal = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(Drags, DragDirectionTest,
                         ::testing::Values(Drag{"Up", {0, 100}, {-1, 0, 0}}, Drag{"Right", {100, 0}, {0, 0, 1}},
                                           Drag{"Down", {0, -30}, {1, 0, 0}}, Drag{"Left", {-5, 0}, {0, 0, -1}},
                                           Drag{"UpRight", {50, 50}, {-kDiagonal, 0, kDiagonal}}),
                         [](const ::testing::TestParamInfo<Drag>& drag) { return drag.param.name; });

TEST_F(PlayerControlTest, StillFingerStopsTheCharacterAndKeepsItsFacing) {
    Press(kPress);
    DragTo(kPress + engine::Vector2{100, 0}, 30);
    ASSERT_GT(player->agent->velocity().Magnitude(), 1.0f);
    // Going back to the press point makes the drag zero while the finger stays down. The direction
    // must then be exactly zero, and the character keeps the +z facing that the drag to the right
    // gave it.
    DragTo(kPress, 90);
    EXPECT_EQ(InputManager::DeltaPos(), engine::Vector3::Zero());
    EXPECT_LT(player->agent->velocity().Magnitude(), 0.05f);
    ExpectNear(player->transform().forward(), {0, 0, 1}, 1e-3f);
}

TEST_F(PlayerControlTest, DragWalksAtTheSideSpeedAndTurnsTheCharacter) {
    // The drag to the right leads towards +z, so starting out facing -x forces a real quarter
    // turn.
    Face(player, {-1, 0, 0});
    Press(kPress);
    DragTo(kPress + engine::Vector2{100, 0}, 60);
    ExpectNear(player->agent->velocity(), {0, 0, player->p_Para.Human_BaseSpeed}, 0.05f);
    ExpectNear(player->transform().forward(), {0, 0, 1}, 1e-3f);
    EXPECT_GT(player->Position().z, 1.0f);
}

TEST_F(PlayerControlTest, ClosedInputHidesTheJoystickAndGivesNoDirection) {
    Press(kPress);
    DragTo(kPress + engine::Vector2{0, 80});
    EXPECT_TRUE(JoystickShown());
    InputManager::OpenTouch = false;
    DragTo(kPress + engine::Vector2{0, 90});
    // The finger is still down, so the touch itself goes on. Closing the input takes away just the
    // ring and the direction.
    EXPECT_TRUE(InputManager::IsTouch);
    EXPECT_FALSE(JoystickShown());
    EXPECT_EQ(InputManager::DeltaPos(), engine::Vector3::Zero());
}

TEST_F(PlayerControlTest, FrozenMatchHidesTheJoystickAndGivesNoDirection) {
    Press(kPress);
    // A match speed of 0 freezes play. The touch then has the same outcome as with closed input.
    GameManager::Speed = 0;
    DragTo(kPress + engine::Vector2{0, 80});
    EXPECT_FALSE(JoystickShown());
    EXPECT_EQ(InputManager::DeltaPos(), engine::Vector3::Zero());
}

TEST_F(PlayerControlTest, ReleaseEndsTheTouch) {
    Press(kPress);
    EXPECT_TRUE(InputManager::IsTouch);
    Release();
    EXPECT_FALSE(InputManager::IsTouch);
    Step();  // the ring is drawn for the frame of the release
    EXPECT_FALSE(JoystickShown());
}

TEST_F(PlayerControlTest, JoystickRingCentresOnTheTouchAndTheKnobTravelsAQuarterRing) {
    Press(kPress);
    DragTo(kPress + engine::Vector2{500, 0});
    // The ring is a fifth of the screen width, 1280 / 5 = 256. Its corner therefore lies at (640 -
    // 128, 360 - 128) = (512, 232).
    const float ring = JoyStickTest::widthScale;
    EXPECT_FLOAT_EQ(ring, 1280 / 5);
    auto& bg = engine::ui::EnsureRect(JoyStickTest::BG->gameObject());
    // Pointer positions count y from the bottom of the screen while the ring is placed from the
    // top, hence the flip.
    const engine::Vector2 centreFromTop{kPress.x, 720 - kPress.y};
    const engine::Vector2 corner = centreFromTop - engine::Vector2{ring / 2, ring / 2};
    EXPECT_EQ(bg.anchoredPosition, corner);
    auto& knob = engine::ui::EnsureRect(JoyStickTest::circle->gameObject());
    // The drag of 500 is far longer than the knob's reach, so the knob stops at 256 * 0.25 = 64
    // from the centre.
    EXPECT_NEAR(knob.anchoredPosition.x, ring * 0.25f, 1e-3f);
    EXPECT_NEAR(knob.anchoredPosition.y, 0, 1e-3f);
}

TEST_F(PlayerControlTest, SurvivorJumpsThroughAWindowAhead) {
    AddWindowAhead();
    Face(player, {0, 0, 1});
    Step();
    // IsStop holds the player while the jump carries it through. It must be lifted again once the
    // player is near the far end at z = 1.5.
    EXPECT_TRUE(player->IsStop);
    StepSeconds(0.8f);
    EXPECT_FALSE(player->IsStop);
    EXPECT_GT(player->Position().z, 1.2f);
}

TEST_F(PlayerControlTest, KillerPlayerNeverJumpsThroughWindows) {
    player->ChangeToZombie();
    // The morph sets IsStop too, so it has to be over before that flag can say anything about a
    // jump.
    StepSeconds(2.4f);  // the morph
    player->transform().SetPosition({0, player->Position().y, 0});
    Face(player, {0, 0, 1});
    // The player stands and faces as in the survivor's case, so its side is what keeps it from
    // jumping.
    AddWindowAhead();
    Step(30);
    EXPECT_FALSE(player->IsStop);
    EXPECT_LT(player->Position().z, 0.1f);
}

TEST_F(PlayerControlTest, EscapedSurvivorWalksOutIgnoringTouches) {
    player->IsWin = true;
    player->WinTargetDir = {1, 0, 0};
    GameManager::isWin = true;
    Press(kPress);
    // The drag and the way out point in different directions, so the movement shows which of the
    // two the player follows.
    DragTo(kPress + engine::Vector2{0, 100}, 60);  // would walk towards -x
    EXPECT_FALSE(player->coll->enabled());
    ExpectNear(player->targetDir, {1, 0, 0});
    ExpectNear(player->agent->velocity(), {player->p_Para.Human_BaseSpeed, 0, 0}, 0.05f);
    EXPECT_GT(player->Position().x, 1.0f);
}

TEST_F(PlayerControlTest, DangerOverlayIsRequestedOncePerSighting) {
    // The listener is a lambda without captures, turned into a plain function pointer by the plus
    // sign, so it can reach a static counter but not a local one. The counter is zeroed because it
    // would keep its value if the test ran again.
    static int requests;
    requests = 0;
    EventCenter::AddListener(GameEvents::OpenBloodEffectUI, +[] { ++requests; });
    player->BeDiscovered = true;
    Step(3);
    EXPECT_EQ(requests, 1);
    player->BeDiscovered = false;
    // A frame with the flag off ends the sighting. Without it the player would not see the flag
    // drop, and the next frames would count as the same sighting.
    Step();
    player->BeDiscovered = true;
    Step();
    EXPECT_EQ(requests, 2);
}

TEST_F(PlayerControlTest, StandingStillBesideAFallenMatePlaysTheRescue) {
    HumanBase* fallen = AddAI("Fallen", {1, 0, 0});
    Step();
    // The target is assigned directly, so the mate need not have been caught for the pose to play.
    player->helpTarget = fallen;
    Step(2);
    EXPECT_TRUE(AnimOf(player)->GetBool("Help"));
    ExpectNear(player->targetDir, (fallen->Position() - player->Position()).Normalized(), 1e-3f);

    // A touch ends the pose even before the finger moves.
    Press(kPress);
    EXPECT_FALSE(AnimOf(player)->GetBool("Help"));
}

// The space key is a developer's shortcut to the speed boost: a player who does not own the
// boost gets nothing from it outside the developer mode.
TEST_F(PlayerControlTest, SpaceKeyUsesTheSpeedBoostInTheDeveloperModeOnly) {
    engine::Input::KeyDown(engine::Key::Space);
    Step();
    EXPECT_EQ(PropsManager::Instance()->UseCount(player, PropType::Epinephrine), 0);
    // The key is let go for a frame so that the next KeyDown counts as a new press.
    engine::Input::KeyUp(engine::Key::Space);
    Step();
    DebugSettings::OpenDebug.SetValue(true);
    engine::Input::KeyDown(engine::Key::Space);
    Step();
    // The setting is static, so it is switched off again before the check, which could end the
    // test's work with the mode still on.
    DebugSettings::OpenDebug.SetValue(false);
    EXPECT_EQ(PropsManager::Instance()->UseCount(player, PropType::Epinephrine), 1);
}

class SwitchHintTest : public PlayerControlTest {
protected:
    ButtonProp* AddSwitch() {
        engine::GameObject* g = world.CreateObject("Switch");
        return g->AddComponent<ButtonProp>();
    }
    bool HintShown() const { return joystick->Btn->gameObject().activeSelf(); }
};

// The same event is sent twice and the player's side decides: a survivor sees nothing, a killer
// gets the hint. It goes away by itself within 3.1 seconds.
TEST_F(SwitchHintTest, OnlyAKillerPlayerIsShownPressedSwitches) {
    ButtonProp* button = AddSwitch();
    EventCenter::Broadcast<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, player, button);
    Step();
    EXPECT_FALSE(HintShown());

    player->ChangeToZombie();
    EventCenter::Broadcast<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, player, button);
    Step();
    EXPECT_TRUE(HintShown());
    StepSeconds(3.1f);
    EXPECT_FALSE(HintShown());
}

TEST_F(SwitchHintTest, HintOnTheRightHalfIsMirroredAndALaterOneOnTheLeftIsNot) {
    const float side = JoyStickTest::widthScale7;
    auto& rect = engine::ui::EnsureRect(joystick->Btn->gameObject());

    joystick->PlaceHint({1000, 300});
    EXPECT_FLOAT_EQ(joystick->Btn->transform().localScale().x, -1);
    // The hint's side is 1280 / 7, about 182.9. A scale of -1 flips it to the other side of its
    // position, so x moves by one side, to about 1182.9, to cover the same place.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 1000 + side);

    // The second call must undo the flip left by the first, so the order of the two matters here.
    // The y of 300 is measured down from the top and stored as -300.
    joystick->PlaceHint({100, 300});
    EXPECT_FLOAT_EQ(joystick->Btn->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -300);
}

TEST_F(SwitchHintTest, HintStaysInsideTheScreen) {
    const float side = JoyStickTest::widthScale7;
    auto& rect = engine::ui::EnsureRect(joystick->Btn->gameObject());
    // An x of 5000 is held to 1280 - 182.9 = 1097.1, and mirroring adds the side back to give
    // 1280. A y of -50 is held to 0.
    joystick->PlaceHint({5000, -50});
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 1280 - side + side);  // clamped, then mirrored
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 0);
    joystick->PlaceHint({-10, 5000});
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 0);
    // The lowest place that keeps the whole hint visible is 720 - 182.9 = 537.1 down from the top.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -(720 - side));
}

TEST_F(SwitchHintTest, InAWindowShorterThanTheHintItSitsAtTheTop) {
    engine::ScreenInfo::Set(1280, 120);  // shorter than the hint's side (1280 / 7)
    auto& rect = engine::ui::EnsureRect(joystick->Btn->gameObject());
    // The lower limit would be 120 - 182.9, a negative number, so the range for y is empty. The
    // top edge must win whether the wanted y is above, inside or below the window.
    for (float y : {-50.0f, 60.0f, 500.0f}) {
        joystick->PlaceHint({100, y});
        EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 0) << y;
    }
    // The screen size is shared state, so it is put back for the tests that follow.
    engine::ScreenInfo::Set(engine::ScreenInfo::kDefaultWidth, engine::ScreenInfo::kDefaultHeight);
}

TEST_F(PlayerControlTest, TheJoystickSettingSwitchesTheRingsDrawingAtOnce) {
    ASSERT_TRUE(JoyStickTest::BG && JoyStickTest::circle);
    // This is the drawing switch of the image, separate from the active flag of its object that
    // JoystickShown reads. The setting reaches it at once, with no frame in between.
    EXPECT_FALSE(JoyStickTest::BG->enabled());
    DebugSettings::JoyStick.SetValue(true);
    EXPECT_TRUE(JoyStickTest::BG->enabled());
    EXPECT_TRUE(JoyStickTest::circle->enabled());
    DebugSettings::JoyStick.SetValue(false);
    EXPECT_FALSE(JoyStickTest::circle->enabled());
}

}  // namespace
