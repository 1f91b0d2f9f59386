// A game pad through SDL's game-controller layer in the real window: a virtual controller
// (SDL's own, no device needed) plugged in while the window is open is taken up, and its left
// stick and buttons reach Input with the stick's y pointing up.
#include <SDL.h>
#include <gtest/gtest.h>

#include "TestWindow.h"
#include "platform/input/Input.h"

namespace {

using namespace engine;

class WindowPad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window_.Open(); }
    static void TearDownTestSuite() { window_.Close(); }
    void SetUp() override {
        if (window_.xvfbMissing) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(window_.window) << window_.failure;
    }
    void Poll() {
        for (int i = 0; i < 3; ++i) window_.window->PollEvents();
    }
    static testsupport::TestWindow window_;
};

testsupport::TestWindow WindowPad::window_;

TEST_F(WindowPad, AVirtualControllersStickAndButtonsReachInput) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    Poll();
    EXPECT_TRUE(Input::padConnected());

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed forward
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    window_.window->PollEvents();
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Start));
    Poll();
    EXPECT_NEAR(Input::padStick().x, 1, 0.01f);
    EXPECT_NEAR(Input::padStick().y, 1, 0.01f) << "forward is up";
    EXPECT_TRUE(Input::GetPadButton(PadButton::Start));
    EXPECT_FALSE(Input::GetPadButtonDown(PadButton::Start)) << "one edge per press";

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    Poll();
    EXPECT_FALSE(Input::padConnected());
    EXPECT_EQ(Input::padStick(), Vector2(0, 0));
}

}  // namespace
