// Level 1's tutorial in the real window: from the menu's play button, a tap to start, a drag
// towards the first switch (its arrow hovers over it), then the overlay that pauses the game
// after the first switch press, and the tap that ends it. All through the input script, the
// same path as the mouse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScreenshotChecks.h"
#include "XvfbSession.h"

namespace {

using testsupport::PixelRect;

const engine::Color kArrowYellow{1.0f, 0.82f, 0.25f};
const engine::Color kCard{0.09f, 0.11f, 0.22f};

class TutorialWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::XvfbSession::Available()) GTEST_SKIP() << "Xvfb is not installed";
        std::string error;
        xvfb_ = testsupport::XvfbSession::Start(error);
        ASSERT_TRUE(xvfb_) << error;
        folder_ = std::filesystem::temp_directory_path() / ("nc_tutorial_window_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    std::string Shot(const char* name) const { return (folder_ / name).string(); }
    int RunScript(const std::string& script) {
        const std::filesystem::path file = folder_ / "script.txt";
        std::ofstream(file) << script;
        const std::string command = "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy NIGHTCHASE_OFFLINE=1 " +
                                    std::string(NC_GAME_BINARY) + " --profile " + (folder_ / "profile").string() +
                                    " --seed 1 --input " + file.string() + " > " + (folder_ / "log.txt").string() +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    engine::Image Load(const char* name) const {
        std::string error;
        engine::Image image = testsupport::LoadScreenshot(Shot(name), error);
        EXPECT_FALSE(image.empty()) << error;
        return image;
    }

    std::unique_ptr<testsupport::XvfbSession> xvfb_;
    std::filesystem::path folder_;
};

}  // namespace

TEST_F(TutorialWindow, LevelOneShowsTheArrowThenPausesOnTheOverlayUntilATap) {
    const std::string script =
        // after the start-up splash (2 s), the menu's play button, then the first tap
        "at 3.0 press 640 418\nat 3.05 release 640 418\n"
        "at 4.0 press 900 300\nat 4.05 release 900 300\n"
        "match 0.2 press 640 400\nmatch 0.3 move 780 400\n"  // walk towards the first switch
        "match 3.2 screenshot " + Shot("arrow.png") + "\nmatch 3.3 release 780 400\n"
        "match 8.0 screenshot " + Shot("overlay.png") + "\n"
        "match 9.0 press 900 300\nmatch 9.05 release 900 300\n"
        "match 10.0 screenshot " + Shot("after.png") + "\nmatch 10.1 quit\n"
        "at 60 quit\n";  // the script's last engine time: the match lines have until then
    ASSERT_EQ(RunScript(script), 0);

    const engine::Image arrow = Load("arrow.png");
    const engine::Image overlay = Load("overlay.png");
    const engine::Image after = Load("after.png");
    ASSERT_FALSE(arrow.empty() || overlay.empty() || after.empty());

    // The yellow arrow over the switch at the right of the picture.
    EXPECT_GT(testsupport::ShareLookingLike(arrow, {1000, 380, 280, 120}, kArrowYellow, 8), 0.01f);
    // The overlay's card across the middle, its yellow headline, the game dimmed behind it.
    const PixelRect cardBody{440, 320, 400, 24};
    EXPECT_GT(testsupport::ShareOfColour(overlay, cardBody, kCard, 14), 0.8f)
        << testsupport::Describe(testsupport::PixelAt(overlay, 640, 330));
    EXPECT_GT(testsupport::ShareOfColour(overlay, {370, 210, 540, 44}, kArrowYellow, 40), 0.04f);
    // After the tap the card is gone and the level shows again.
    EXPECT_LT(testsupport::ShareOfColour(after, cardBody, kCard, 14), 0.1f)
        << testsupport::Describe(testsupport::PixelAt(after, 640, 330));
}
