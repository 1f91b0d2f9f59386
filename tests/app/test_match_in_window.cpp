// Whole matches in the real window as a player meets them, under Xvfb with the software
// renderer: free-running play at the frame times the machine gives (not fixed frames), the
// autoplay starting from the menu of a fresh profile, the side caption of the reveal, and a
// level without a killer lost to the clock.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameWindowFixture.h"

namespace {

using testsupport::PixelRect;
using testsupport::Rgb;

const PixelRect kClockPlate{615, 30, 110, 8};
const PixelRect kSideCaption{240, 140, 800, 60};
const engine::Color kKillerCaption{1, 0.45f, 0.3f};
const engine::Color kSurvivorCaption{0.45f, 1, 0.55f};

// A place laid out on a 1280 x 720 screen, on a picture of another size (the interface
// scales with the window).
PixelRect Scaled(PixelRect r, const engine::Image& image) {
    return {r.x * image.width / 1280, r.y * image.height / 720, r.width * image.width / 1280,
            r.height * image.height / 720};
}

// A flat, bright cyan: the colour of the rescue marker that once stood 10 m tall.
bool FlatCyan(Rgb p) { return p.r < 100 && p.g > 150 && p.b > 150 && std::abs(p.g - p.b) < 60; }

float Share(const engine::Image& image, PixelRect rect, bool (*test)(Rgb)) {
    int hits = 0, all = 0;
    for (int y = rect.y; y < rect.y + rect.height; y += 2)
        for (int x = rect.x; x < rect.x + rect.width; x += 2, ++all) hits += test(testsupport::PixelAt(image, x, y));
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
}

// The player's survivor: its blue clothes.
bool PlayerBlue(Rgb p) { return p.b > p.r + 60 && p.b > p.g + 20; }

class MatchInWindow : public GameWindowFixture {
protected:
    explicit MatchInWindow(int screenWidth = 1280, int screenHeight = 720)
        : GameWindowFixture("nc_match_in_window_", screenWidth, screenHeight) {}

    std::string Timeline() const {
        std::ifstream in(Path("timeline.txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Shots() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Path("shots"))) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    engine::Image Load(const std::string& file) const {
        std::string error;
        engine::Image image = testsupport::LoadScreenshot(file, error);
        EXPECT_FALSE(image.empty()) << error;
        return image;
    }
    std::string RunScript(const std::string& script) {
        std::ofstream(Path("script.txt")) << script;
        return Path("script.txt");
    }
};

// Level 2 played free-running in a large window (slower, uneven frames), a picture every
// second: no picture has a slab of flat cyan, and in each one taken during play the player's
// character shows.
class LargeMatchWindow : public MatchInWindow {
protected:
    LargeMatchWindow() : MatchInWindow(1920, 1080) {}
};

TEST_F(LargeMatchWindow, FreeRunningPlayShowsNoCyanSlabAndAlwaysThePlayer) {
    ASSERT_EQ(RunGame("--level 2 --seed 1 --side survivor --autoplay --window 1920x1080 --frames 1200 --timeline " +
                      Path("timeline.txt") + " --screenshot-every 1 --screenshot-dir " + Path("shots")),
              0);
    const std::vector<std::string> shots = Shots();
    ASSERT_GE(shots.size(), 8u);
    int inPlay = 0, playerShown = 0;
    std::string hiddenIn;
    for (const std::string& file : shots) {
        const engine::Image image = Load(file);
        if (image.empty()) continue;
        const PixelRect whole{0, 0, image.width, image.height};
        EXPECT_LT(Share(image, whole, FlatCyan), 0.03f) << file;
        // In play: the clock is up, and the reveal's staging (its caption up, the camera on
        // the killer) is over.
        if (testsupport::ShareOfColour(image, Scaled(kClockPlate, image), engine::Color::White(), 40) < 0.8f) continue;
        if (testsupport::ShareLookingLike(image, Scaled(kSideCaption, image), kSurvivorCaption, 8) > 0.01f) continue;
        ++inPlay;
        // Below the HUD's top row; the opening door's staging may show the player off the
        // middle, but never behind a wall.
        const PixelRect belowHud{0, image.height / 8, image.width, image.height * 7 / 8};
        if (Share(image, belowHud, PlayerBlue) > 0.001f)
            ++playerShown;
        else
            hiddenIn += " " + file;
    }
    EXPECT_GE(inPlay, 4);
    EXPECT_GE(playerShown * 10, inPlay * 9) << "the player is hidden in" << hiddenIn;
    EXPECT_NE(Timeline().find("reveal:"), std::string::npos);
}

// From a fresh profile the autoplay presses Play on the menu and taps, and plays the match
// to its result by itself.
TEST_F(MatchInWindow, AutoplayPlaysAMatchFromTheMenuOfAFreshProfile) {
    ASSERT_EQ(RunGame("--seed 1 --autoplay --frames 1500 --timeline " + Path("timeline.txt")), 0);
    const std::string timeline = Timeline();
    EXPECT_NE(timeline.find("result-shown"), std::string::npos) << timeline;
    EXPECT_NE(timeline.find("press: Player (player)"), std::string::npos) << timeline;
}

// The reveal that makes the player the killer says so, in either edition.
TEST_F(MatchInWindow, TheRevealTellsAKillerPlayerItsSide) {
    for (const char* edition : {"chinese", "international"}) {
        SCOPED_TRACE(edition);
        std::filesystem::remove_all(Path("shots"));
        std::filesystem::remove(Path("timeline.txt"));
        ASSERT_EQ(RunGame(std::string("--edition ") + edition + " --level 2 --seed 1 --side killer --autoplay " +
                          "--frames 600 --timeline " + Path("timeline.txt") + " --screenshot-every 0.5 --screenshot-dir " +
                          Path("shots")),
                  0);
        EXPECT_NE(Timeline().find("caption: side: killer"), std::string::npos) << Timeline();
        float best = 0;
        for (const std::string& file : Shots())
            best = std::max(best, testsupport::ShareLookingLike(Load(file), kSideCaption, kKillerCaption, 8));
        EXPECT_GT(best, 0.01f) << "no caption across the top of the picture";
    }
}

// Level 1 has no killer, yet its clock ends it: the clock shows from the first tap, and a
// player who was never caught is told the time ran out, in either edition.
TEST_F(MatchInWindow, LevelOneShowsItsClockAndATimesUpDefeat) {
    // After the start-up splash a tap starts the level; the guide that pauses the game after
    // the first switch press is tapped away; then nobody moves the player until the clock ends.
    const std::string script = RunScript("at 3 press 640 520\nat 3.05 release 640 520\nmatch 2 screenshot " +
                                         Path("clock.png") + "\nat 14 press 640 360\nat 14.05 release 640 360\n" +
                                         "result 1.5 screenshot " + Path("result.png") + "\nresult 2 quit\nat 150 quit\n");
    for (const char* edition : {"chinese", "international"}) {
        SCOPED_TRACE(edition);
        std::filesystem::remove(Path("timeline.txt"));
        std::filesystem::remove_all(Path("profile"));
        ASSERT_EQ(RunGame(std::string("--edition ") + edition + " --level 1 --seed 1 --timeline " + Path("timeline.txt") +
                          " --input " + script),
                  0);
        const std::string timeline = Timeline();
        EXPECT_NE(timeline.find("caption: clock"), std::string::npos) << timeline;
        EXPECT_NE(timeline.find("clock-out"), std::string::npos) << timeline;
        EXPECT_NE(timeline.find("caption: time's up"), std::string::npos) << timeline;
        EXPECT_EQ(timeline.find("caption: you were caught"), std::string::npos) << timeline;
        EXPECT_GT(testsupport::ShareOfColour(Load(Path("clock.png")), kClockPlate, engine::Color::White(), 40), 0.8f)
            << "the clock's plate is up";
    }
}

}  // namespace
