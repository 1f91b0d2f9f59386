// The game itself in a real window, under Xvfb with the software renderer: its screenshot
// shows a character, the walls and the HUD, not a blank frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "GameWindowFixture.h"

namespace {

using testsupport::PixelRect;

// Level 2 after 600 fixed frames with seed 1: the player stands in the start room, seen
// from the match camera.
class GameWindow : public GameWindowFixture {
protected:
    GameWindow() : GameWindowFixture("nc_game_window_") {}
};

TEST_F(GameWindow, ScreenshotShowsCharacterWallsAndHud) {
    const std::string shot = (folder_ / "shot.png").string();
    ASSERT_EQ(RunGame("--level 2 --seed 1 --frames 600 --screenshot " + shot), 0);
    std::string error;
    engine::Image image = testsupport::LoadScreenshot(shot, error);
    ASSERT_FALSE(image.empty()) << error;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    EXPECT_GT(testsupport::DistinctColours(image), 20) << "a blank frame";

    const Place places[] = {
        {"the match clock's plate", {615, 30, 110, 8}, engine::Color::White(), 0.8f},
        {"the wall across the room", {560, 200, 160, 30}, {0.55f, 0.52f, 0.6f}, 0.9f},
        {"the wall on the left", {280, 450, 60, 60}, {0.55f, 0.52f, 0.6f}, 0.9f},
        {"the player's marker on the floor", {600, 505, 60, 20}, {0.2f, 0.8f, 1.0f}, 0.3f},
    };
    for (const Place& p : places) {
        float share = p.colour == engine::Color::White()
                          ? testsupport::ShareOfColour(image, p.rect, p.colour, 40)
                          : testsupport::ShareLookingLike(image, p.rect, p.colour, 12);
        EXPECT_GE(share, p.minShare) << p.what << ": centre pixel "
                                     << testsupport::Describe(testsupport::PixelAt(
                                            image, p.rect.x + p.rect.width / 2, p.rect.y + p.rect.height / 2));
    }
    // The character above the marker: a saturated colour, unlike the greyish walls and floor.
    testsupport::Rgb body = testsupport::PixelAt(image, 632, 478);
    const int brightest = std::max({body.r, body.g, body.b});
    const int darkest = std::min({body.r, body.g, body.b});
    EXPECT_GT(brightest - darkest, 100) << testsupport::Describe(body);
}

TEST_F(GameWindow, ScreenshotToAFolderThatDoesNotExistFails) {
    EXPECT_EQ(RunGame("--level 2 --frames 2 --screenshot " + (folder_ / "missing" / "shot.png").string()), 3);
}

}  // namespace
