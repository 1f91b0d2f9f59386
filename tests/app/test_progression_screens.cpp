// The upgrade screen and the skin shop in a real window under Xvfb, reached from the main
// menu's tabs through the same input path as the mouse: the model on its stage, the side
// switch, the stat rows, the slot tabs and the skins' prices, at known places.
#include <fstream>
#include <string>

#include "GameWindowFixture.h"

namespace {

class ProgressionScreens : public GameWindowFixture {
protected:
    ProgressionScreens() : GameWindowFixture("nc_progression_screens_") {}

    // The menu on level 8 (every tab open), a click on the tab at `tabX`, the clicks of `then`
    // (script lines, between 4.2 s and 5.4 s), then a picture.
    engine::Image ShotOfTab(int tabX, const std::string& name, const std::string& then = "") {
        RunGame("--headless --level 8 --frames 2");  // the profile at level 8: every tab takes input
        const std::filesystem::path script = folder_ / (name + ".txt");
        const std::filesystem::path shot = folder_ / (name + ".png");
        // The start-up splash takes the first seconds of input.
        std::ofstream(script) << "at 4 press " << tabX << " 648\nat 4.1 release " << tabX << " 648\n" << then
                              << "at 5.5 screenshot " << shot.string() << "\nat 5.6 quit\n";
        EXPECT_EQ(RunGame("--input " + script.string()), 0);
        std::string error;
        engine::Image image = testsupport::LoadScreenshot(shot.string(), error);
        EXPECT_FALSE(image.empty()) << error;
        return image;
    }
    template <std::size_t N>
    static void Check(const engine::Image& image, const Place (&places)[N]) {
        for (const Place& p : places)
            EXPECT_GE(testsupport::ShareLookingLike(image, p.rect, p.colour, 12), p.minShare)
                << p.what << ": centre pixel "
                << testsupport::Describe(testsupport::PixelAt(image, p.rect.x + p.rect.width / 2, p.rect.y + p.rect.height / 2));
    }
};

}  // namespace

TEST_F(ProgressionScreens, TheUpgradeTabShowsTheChosenSurvivorAndItsStatRows) {
    const engine::Image image = ShotOfTab(855, "upgrade");
    ASSERT_FALSE(image.empty());
    const Place places[] = {
        {"the survivor side's tab", {1000, 125, 180, 30}, {0.18f, 0.7f, 0.65f}, 0.8f},
        {"the drifter's blue body on the stage", {430, 400, 40, 60}, {0.2f, 0.45f, 0.85f}, 0.5f},
        {"the first row's green level-up button", {1120, 350, 60, 20}, {0.2f, 0.72f, 0.4f}, 0.6f},
        {"the second row's green level-up button", {1120, 445, 60, 20}, {0.2f, 0.72f, 0.4f}, 0.6f},
        {"the left arrow", {70, 345, 40, 14}, {0.25f, 0.3f, 0.5f}, 0.4f},
    };
    Check(image, places);
}

TEST_F(ProgressionScreens, TheSkinTabShowsTheShopOverTheStage) {
    const engine::Image image = ShotOfTab(425, "skins");
    ASSERT_FALSE(image.empty());
    const Place places[] = {
        {"the head tab, selected", {745, 125, 80, 20}, {0.98f, 0.62f, 0.12f}, 0.7f},
        {"the first character's icon, selected", {30, 110, 80, 12}, {0.98f, 0.62f, 0.12f}, 0.6f},
        {"the cap's coin price", {775, 284, 60, 14}, {0.2f, 0.72f, 0.4f}, 0.6f},
        {"the drifter's blue body on the stage", {440, 400, 30, 60}, {0.2f, 0.45f, 0.85f}, 0.5f},
        {"the try-default button", {750, 508, 80, 12}, {0.25f, 0.3f, 0.5f}, 0.6f},
        {"the cap's painted red icon", {775, 208, 30, 8}, {0.85f, 0.15f, 0.15f}, 0.5f},
        {"the crown's painted gold icon", {900, 215, 40, 10}, {0.9f, 0.8f, 0.1f}, 0.5f},
    };
    Check(image, places);
}

TEST_F(ProgressionScreens, ThePlayTabShowsTheChosenKillerAndSurvivorBesideThePlayButton) {
    const engine::Image image = ShotOfTab(640, "play");
    ASSERT_FALSE(image.empty());
    const Place places[] = {
        {"the drifter's blue body on the right", {945, 290, 30, 60}, {0.2f, 0.45f, 0.85f}, 0.6f},
        {"the killer's grey head on the left", {295, 175, 30, 30}, {0.45f, 0.5f, 0.55f}, 0.5f},
        {"the play button between them", {500, 446, 280, 10}, {1.0f, 0.62f, 0.11f}, 0.8f},
    };
    Check(image, places);
}

// The card's page switch sits right of the select button, on both pages.
constexpr const char* kMoreClick = "at 4.5 press 1170 532\nat 4.6 release 1170 532\n";
constexpr const char* kBackClick = "at 5.0 press 1170 532\nat 5.1 release 1170 532\n";

TEST_F(ProgressionScreens, TheUpgradeCardsMoreButtonOpensTheSecondPage) {
    const engine::Image image = ShotOfTab(855, "upgrade_more", kMoreClick);
    ASSERT_FALSE(image.empty());
    const Place places[] = {
        {"the first picture tile", {735, 468, 90, 6}, {0.16f, 0.17f, 0.28f}, 0.8f},
        {"the last picture tile", {1095, 468, 90, 6}, {0.16f, 0.17f, 0.28f}, 0.8f},
        {"the drifter's blue portrait", {772, 420, 10, 20}, {0.2f, 0.45f, 0.85f}, 0.6f},
        {"the back button", {1135, 545, 70, 8}, {0.25f, 0.3f, 0.5f}, 0.6f},
    };
    Check(image, places);
    EXPECT_LT(testsupport::ShareLookingLike(image, {1120, 350, 60, 20}, {0.2f, 0.72f, 0.4f}, 12), 0.1f)
        << "the stat rows' level-up button has slid away";
}

TEST_F(ProgressionScreens, TheSecondPagesBackButtonBringsTheStatRowsBack) {
    const engine::Image image = ShotOfTab(855, "upgrade_back", std::string(kMoreClick) + kBackClick);
    ASSERT_FALSE(image.empty());
    const Place places[] = {
        {"the first row's green level-up button", {1120, 350, 60, 20}, {0.2f, 0.72f, 0.4f}, 0.6f},
        {"the more button again", {1135, 545, 70, 8}, {0.25f, 0.3f, 0.5f}, 0.6f},
    };
    Check(image, places);
}
