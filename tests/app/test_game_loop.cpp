// The whole loop in the real window under Xvfb, driven by an input script through the same
// path as the mouse: the menu, the play button, the first tap, the killer's reveal, the HUD's
// clock, the win screen, the next level, and the menu on the level after. And real X pointer
// events (xdotool) reaching the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "ScreenshotChecks.h"
#include "GameWindowFixture.h"

namespace {

using testsupport::PixelRect;

const engine::Color kOrange{1.0f, 0.62f, 0.11f};
const engine::Color kRed{0.9f, 0.22f, 0.27f};

struct Mark {
    const char* what;
    PixelRect rect;
    engine::Color colour;
    float minShare;  // at least this share of the rectangle (at most, when negative)
};

class GameLoop : public GameWindowFixture {
protected:
    GameLoop() : GameWindowFixture("nc_game_loop_") {}
    engine::Image Shot(const std::string& name) {
        std::string error;
        engine::Image image = testsupport::LoadScreenshot(Path(name), error);
        EXPECT_FALSE(image.empty()) << name << ": " << error;
        return image;
    }
    void ExpectMarks(const std::string& name, std::initializer_list<Mark> marks) {
        SCOPED_TRACE(name);
        engine::Image image = Shot(name);
        if (image.empty()) return;
        EXPECT_GT(testsupport::DistinctColours(image), 20) << "a blank frame";
        for (const Mark& m : marks) {
            const float share = m.colour == engine::Color::White()
                                    ? testsupport::ShareOfColour(image, m.rect, m.colour, 40)
                                    : testsupport::ShareLookingLike(image, m.rect, m.colour, 12);
            if (m.minShare >= 0)
                EXPECT_GE(share, m.minShare) << m.what;
            else
                EXPECT_LE(share, -m.minShare) << m.what;
        }
    }

    int clickerStatus_ = -1;
};

// The play button and the level caption of the play tab.
constexpr PixelRect kPlayButton{520, 380, 240, 30};
constexpr PixelRect kLevelCaption{570, 295, 140, 50};

TEST_F(GameLoop, MenuPlayTapRevealHudWinNextLevelMenu) {
    // The autoplay wins level 2 with seed 1; a first short run stores the level. The result
    // lines wait for the result, however long the match takes.
    ASSERT_EQ(RunGame("--level 2 --frames 2"), 0);
    // The start-up splash is up for its first seconds: the menu is played after it.
    std::ofstream(Path("loop.txt")) << "at 3.5 screenshot " << Path("1_menu.png") << "\n"
                                    << "at 4.0 press 640 420\nat 4.1 release 640 420\n"
                                    << "at 5.0 screenshot " << Path("2_tap.png") << "\n"
                                    << "at 5.2 press 640 600\nat 5.2 release 640 600\n"
                                    << "match 1.5 screenshot " << Path("3_reveal.png") << "\n"
                                    << "match 9 screenshot " << Path("4_hud.png") << "\n"
                                    // The win screen's interstitial, closed by its button (the
                                    // spot is empty on the win screen itself).
                                    << "result 4 press 640 590\nresult 4.1 release 640 590\n"
                                    << "result 5 screenshot " << Path("5_win.png") << "\n"
                                    << "result 5.2 press 810 610\nresult 5.3 release 810 610\n"
                                    << "result 7 screenshot " << Path("6_menu.png") << "\nresult 7.1 quit\n"
                                    << "at 400 quit\n";  // a deadline, should the result never come
    ASSERT_EQ(RunGame("--seed 1 --autoplay --input " + Path("loop.txt")), 0);

    ExpectMarks("1_menu.png", {{"the play button", kPlayButton, kOrange, 0.6f},
                               {"the level caption", kLevelCaption, engine::Color::White(), 0.08f}});
    ExpectMarks("2_tap.png", {{"the tap prompt", {520, 555, 240, 30}, engine::Color::White(), 0.05f},
                              {"no play button", kPlayButton, kOrange, -0.1f}});
    ExpectMarks("3_reveal.png", {{"the reveal ring", {695, 200, 25, 90}, kRed, 0.3f},
                                 {"the reveal seconds", {610, 215, 60, 60}, engine::Color::White(), 0.1f}});
    ExpectMarks("4_hud.png", {{"the match clock's plate", {615, 30, 110, 8}, engine::Color::White(), 0.8f},
                              {"no reveal ring", {695, 200, 25, 90}, kRed, -0.1f}});
    ExpectMarks("5_win.png", {{"the victory banner", {480, 50, 320, 25}, kOrange, 0.8f},
                              {"the next level button", {720, 585, 180, 15}, kOrange, 0.8f}});
    ExpectMarks("6_menu.png", {{"the play button", kPlayButton, kOrange, 0.6f}});

    // The caption names another level: level 2 before, 3 after.
    engine::Image before = Shot("1_menu.png"), after = Shot("6_menu.png");
    ASSERT_FALSE(before.empty() || after.empty());
    int differing = 0;
    for (int y = kLevelCaption.y; y < kLevelCaption.y + kLevelCaption.height; ++y)
        for (int x = kLevelCaption.x; x < kLevelCaption.x + kLevelCaption.width; ++x) {
            const auto a = testsupport::PixelAt(before, x, y), b = testsupport::PixelAt(after, x, y);
            differing += (a.r > 200) != (b.r > 200);
        }
    EXPECT_GT(differing, 60) << "the caption's number did not change";
}

TEST_F(GameLoop, RealPointerEventsReachTheMenu) {
    if (std::system("command -v xdotool > /dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    std::ofstream(Path("wait.txt")) << "at 60 screenshot " << Path("after.png") << "\nat 60.1 quit\n";
    // Real presses and releases on the play button, from outside, while the game runs (a few,
    // a second apart, so one lands after the start-up splash; later ones tap the level).
    std::thread clicker([this] {
        // Past the start-up splash, which takes the first two seconds of input.
        std::this_thread::sleep_for(std::chrono::seconds(8));
        const std::string click = "DISPLAY=" + xvfb_->display() +
                                  " xdotool search --sync --onlyvisible --class nightchase mousemove --window %1 640 420"
                                  " click --repeat 6 --delay 1000 1 >> " +
                                  Path("log.txt") + " 2>&1";
        clickerStatus_ = std::system(click.c_str());
    });
    const int status = RunGame("--input " + Path("wait.txt"));
    clicker.join();
    ASSERT_EQ(status, 0);
    EXPECT_EQ(clickerStatus_, 0);
    ExpectMarks("after.png", {{"the menu's play button is gone", kPlayButton, kOrange, -0.3f},
                              {"the HUD's survivor box, no coin counter", {1100, 20, 150, 10}, kOrange, -0.05f}});
}

}  // namespace
