// The new-character popup at the start of level 5 in the real window, driven by an input
// script through the same path as the mouse: its turning model drawn over the level, the close
// button, and the try button through the bonus screen (ads are off on the desktop), after which the player plays the
// lent killer (the match's timeline says so).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameWindowFixture.h"
#include "ScreenshotChecks.h"

namespace {

using testsupport::PixelRect;

// On a fresh profile level 5 first asks for a rating: "later" closes it, then the first tap
// starts the level and the reveal countdown opens the popup.
constexpr const char* kToThePopup =
    "at 3.0 press 510 502\nat 3.05 release 510 502\n"
    "at 4.0 press 640 650\nat 4.05 release 640 650\n";
constexpr int kCloseX = 1183, kCloseY = 141;  // the card's corner button, shown after a moment
constexpr int kTryX = 940, kTryY = 503;
constexpr PixelRect kModel{400, 200, 120, 300};  // where the stage shows the model, left of the card
constexpr PixelRect kFloor{250, 620, 120, 80};   // the held level, nothing moving there
constexpr PixelRect kTitle{840, 168, 200, 40};  // the card's golden title

class NewCharacterWindow : public GameWindowFixture {
protected:
    NewCharacterWindow() : GameWindowFixture("nc_new_character_") {}

    void Play(const std::string& script) {
        std::ofstream(Path("script.txt")) << kToThePopup << script;
        ASSERT_EQ(RunGame("--level 5 --input " + Path("script.txt") + " --timeline " + Path("timeline.txt")), 0);
    }
    engine::Image Shot(const std::string& name) {
        std::string error;
        engine::Image image = testsupport::LoadScreenshot(Path(name), error);
        EXPECT_FALSE(image.empty()) << name << ": " << error;
        return image;
    }
    std::string Timeline() {
        std::stringstream text;
        text << std::ifstream(Path("timeline.txt")).rdbuf();
        return text.str();
    }
    static int Changed(const engine::Image& a, const engine::Image& b, PixelRect r) {
        int changed = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                const auto p = testsupport::PixelAt(a, x, y), q = testsupport::PixelAt(b, x, y);
                changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
            }
        return changed;
    }
};

const engine::Color kGold{1.0f, 0.82f, 0.25f};

TEST_F(NewCharacterWindow, TheModelTurnsOverTheHeldLevelAndTheCloseButtonPlaysOn) {
    Play("at 6.0 screenshot " + Path("up.png") + "\nat 6.5 screenshot " + Path("turned.png") + "\n" +
         "at 9.0 press " + std::to_string(kCloseX) + " " + std::to_string(kCloseY) + "\nat 9.05 release " +
         std::to_string(kCloseX) + " " + std::to_string(kCloseY) + "\nat 10.5 screenshot " + Path("closed.png") +
         "\nat 11 quit\n");
    const engine::Image up = Shot("up.png"), turned = Shot("turned.png"), closed = Shot("closed.png");
    ASSERT_FALSE(up.empty() || turned.empty() || closed.empty());
    EXPECT_GE(testsupport::ShareLookingLike(up, kTitle, kGold, 12), 0.1f) << "the popup's title";
    // The match is held under the popup: only the turning model changes the picture.
    EXPECT_GT(Changed(up, turned, kModel), 300) << "no turning model over the level";
    EXPECT_LT(Changed(up, turned, kFloor), 20);
    EXPECT_LE(testsupport::ShareLookingLike(closed, kTitle, kGold, 12), 0.02f) << "the popup stayed";
    EXPECT_EQ(Timeline().find("trial:"), std::string::npos) << Timeline();
}

TEST_F(NewCharacterWindow, TheTryButtonLendsTheKillerAfterTheBonusScreen) {
    // Ads are off on the desktop: the offer is the bonus screen, whose skip shows after 5 s
    // (the red button under its countdown) and grants the reward.
    constexpr int kSkipX = 640, kSkipY = 560;
    Play("at 9.0 press " + std::to_string(kTryX) + " " + std::to_string(kTryY) + "\nat 9.05 release " +
         std::to_string(kTryX) + " " + std::to_string(kTryY) + "\nat 10.0 screenshot " + Path("bonus.png") +
         "\nat 14.5 screenshot " + Path("skip.png") + "\nat 14.6 press " + std::to_string(kSkipX) + " " +
         std::to_string(kSkipY) + "\nat 14.65 release " + std::to_string(kSkipX) + " " + std::to_string(kSkipY) +
         "\nat 20 screenshot " + Path("playing.png") + "\nat 20.5 quit\n");
    const engine::Image bonus = Shot("bonus.png"), skip = Shot("skip.png"), playing = Shot("playing.png");
    ASSERT_FALSE(bonus.empty() || skip.empty() || playing.empty());
    const PixelRect skipButton{540, 545, 200, 30};
    const engine::Color red{0.62f, 0.22f, 0.22f};
    EXPECT_LE(testsupport::ShareLookingLike(bonus, skipButton, red, 15), 0.05f) << "no skip in the first 5 s";
    EXPECT_GE(testsupport::ShareLookingLike(skip, skipButton, red, 15), 0.5f) << "the skip after 5 s";
    EXPECT_LE(testsupport::ShareLookingLike(playing, kTitle, kGold, 12), 0.02f) << "the popup stayed";
    const std::string timeline = Timeline();
    EXPECT_NE(timeline.find("trial: "), std::string::npos) << timeline;
    EXPECT_NE(timeline.find("plays Chainsaw"), std::string::npos) << timeline;
    // The lent killer is the player's: the reveal picks the player.
    std::istringstream lines(timeline);
    bool playerRevealed = false;
    for (std::string line; std::getline(lines, line);)
        playerRevealed = playerRevealed || (line.find("reveal:") != std::string::npos && line.find("(player)") != std::string::npos);
    EXPECT_TRUE(playerRevealed) << timeline;
}

}  // namespace
