// Pointer routing: button click streams, presses on empty screen that become touches for the
// game, and pointers kept apart.
#include <vector>

#include "UiTestSupport.h"

using namespace uitest;

namespace {

class PointerDispatch : public UiTest {
protected:
    Button* button = nullptr;
    int clicks = 0;
    // Held for the whole test, since the counting stops when this object is destroyed.
    Subscription counting;
    void SetUp() override {
        UiTest::SetUp();
        // Covers x 500 to 700 and y 300 to 400: (600, 350) is its centre, while (900, 600) and
        // (100, 600) are empty screen.
        button = ButtonAt("Play", nullptr, At(500, 300, 200, 100));
        counting = button->onClick.Subscribe([this] { ++clicks; });
    }
};

TEST_F(PointerDispatch, AButtonClicksWhenReleasedOverItself) {
    struct Case {
        const char* what;
        Vector2 press, drag, release;
        int expectedClicks;
    };
    // The press decides which button a release can click, and the place of the release decides
    // whether it does; leaving the button in between does not matter, as the third case shows. In
    // the last one no button took the press, so the release on Play counts for nothing.
    const Case cases[] = {
        {"press and release on it", {600, 350}, {610, 355}, {610, 355}, 1},
        {"released outside", {600, 350}, {900, 600}, {900, 600}, 0},
        {"dragged out and back in", {600, 350}, {900, 600}, {650, 380}, 1},
        {"pressed outside, released on it", {900, 600}, {600, 350}, {600, 350}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        Press(c.press.x, c.press.y);
        Pointer(PointerPhase::Move, c.drag.x, c.drag.y);
        Release(c.release.x, c.release.y);
        EXPECT_EQ(clicks, c.expectedClicks);
    }
}

TEST_F(PointerDispatch, ANonInteractableButtonSwallowsThePressWithoutClicking) {
    button->interactable = false;
    // The button still takes the press, so it neither clicks nor falls through to the game as a
    // touch.
    const auto result = Press(600, 350);
    EXPECT_TRUE(result.overUi);
    EXPECT_FALSE(result.gameTouch);
    Release(600, 350);
    EXPECT_EQ(clicks, 0);
    // It looks disabled.
    ui.BuildDrawList();
    EXPECT_EQ(button->gameObject().GetComponent<Image>()->tint(), button->disabledColor);
    button->interactable = true;
    Click(600, 350);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatch, APressedButtonIsTintedWhileThePointerStaysOnIt) {
    Image* image = button->gameObject().GetComponent<Image>();
    Press(600, 350);
    // The tint is read after a rebuild, here and after the moves and the release below.
    ui.BuildDrawList();
    EXPECT_EQ(image->tint(), button->pressedColor);
    // drawList() gives the list built last without building again; the button's image is the only
    // graphic on this canvas, so it is quad 0.
    EXPECT_EQ(ui.drawList().quads[0].color.r, button->pressedColor.r);
    Pointer(PointerPhase::Move, 900, 600);
    ui.BuildDrawList();
    EXPECT_EQ(image->tint(), button->normalColor);
    Pointer(PointerPhase::Move, 600, 350);
    Release(600, 350);
    ui.BuildDrawList();
    EXPECT_EQ(image->tint(), button->normalColor);
}

TEST_F(PointerDispatch, ClickStreamsEndWithTheirSubscriptions) {
    int second = 0;
    {
        // Lives to the end of this block, so the second click reaches the fixture's counter alone:
        // 2 against 1.
        Subscription s = button->onClick.Subscribe([&] { ++second; });
        Click(600, 350);
    }
    Click(600, 350);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(second, 1);
    // Bound to a component, a subscription ends when the component goes.
    auto* owner = world.CreateObject("Owner")->AddComponent<Image>();
    button->onClick.Subscribe([&] { ++second; }).AddTo(*owner);
    world.Destroy(&owner->gameObject());
    // The click comes after a frame, so the subscription has to be gone by then, not within
    // Destroy itself.
    world.Step(1 / 60.f);
    Click(600, 350);
    EXPECT_EQ(second, 1);
}

TEST_F(PointerDispatch, APressOnEmptyScreenIsATouchForTheGame) {
    std::vector<PointerPhase> seen;
    Subscription s = ui.gameTouches().Subscribe([&](const PointerEvent& e) { seen.push_back(e.phase); });
    const auto pressed = Press(100, 600);
    EXPECT_TRUE(pressed.gameTouch);
    EXPECT_FALSE(pressed.overUi);
    EXPECT_FALSE(ui.IsPointerOverUi());
    world.Step(1 / 60.f);  // the frame after the event sees it
    EXPECT_TRUE(ui.GameTouchBeganThisFrame());
    EXPECT_TRUE(ui.gameTouch().down);
    // Moving over a button keeps it the game's touch.
    Pointer(PointerPhase::Move, 600, 350);
    EXPECT_TRUE(Near(ui.gameTouch().position, {600, 350}));
    // The start of the touch stays put while position follows the pointer.
    EXPECT_TRUE(Near(ui.gameTouch().pressPosition, {100, 600}));
    // The next step clears the began flag, although the touch is still down.
    world.Step(1 / 60.f);
    EXPECT_FALSE(ui.GameTouchBeganThisFrame());
    // This is over the button, but the press was the game's, so clicks stays 0.
    Release(600, 350);
    world.Step(1 / 60.f);
    EXPECT_TRUE(ui.GameTouchEndedThisFrame());
    EXPECT_FALSE(ui.gameTouch().down);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(seen, (std::vector<PointerPhase>{PointerPhase::Press, PointerPhase::Move, PointerPhase::Release}));
}

TEST_F(PointerDispatch, APressOnTheInterfaceIsNotTheGames) {
    int touches = 0;
    Subscription s = ui.gameTouches().Subscribe([&](const PointerEvent&) { ++touches; });
    const auto pressed = Press(600, 350);
    EXPECT_TRUE(pressed.overUi);
    EXPECT_TRUE(ui.IsPointerOverUi());
    // The button keeps the pointer after it leaves, so neither this move nor the release becomes a
    // game touch.
    Pointer(PointerPhase::Move, 100, 600);
    Release(100, 600);
    world.Step(1 / 60.f);
    EXPECT_FALSE(ui.GameTouchBeganThisFrame());
    EXPECT_FALSE(ui.IsPointerOverUi());
    EXPECT_EQ(touches, 0);
}

TEST_F(PointerDispatch, PointersAreKeptApart) {
    Press(600, 350, 0);
    const auto second = Press(100, 600, 1);
    EXPECT_TRUE(second.gameTouch);
    EXPECT_TRUE(ui.IsPointerOverUi(0));
    EXPECT_FALSE(ui.IsPointerOverUi(1));
    // Lifting pointer 1 leaves pointer 0's press on the button intact, so lifting pointer 0 still
    // gives the one click.
    Release(100, 600, 1);
    Release(600, 350, 0);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
