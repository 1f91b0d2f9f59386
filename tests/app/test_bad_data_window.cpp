// Bad data and full disks in the window, where the engine's log is off: a layout that does not
// load stops the start (status 3) naming it, a broken skin item is a warning, a timeline the
// disk refuses is reported, and the largest level number plays.
#include <climits>
#include <fstream>
#include <sstream>
#include <string>

#include "AssetCopy.h"
#include "GameWindowFixture.h"

namespace {

// Starts the windowed game on damaged or extreme input and checks two things: the exit status and
// the message in the log. Tests that damage an asset do it in an AssetCopy and must pass that
// copy's Binary() to RunGame, or the game would load the intact assets. The base class gives each
// test its own folder, so Log() returns this test's output only.
class BadDataWindow : public GameWindowFixture {
protected:
    BadDataWindow() : GameWindowFixture("nc_bad_data_window_") {}
    std::string Log() const {
        std::ifstream in(folder_ / "log.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(BadDataWindow, ALayoutThatDoesNotLoadStopsTheStartNamingIt) {
    AssetCopy assets;
    assets.Replace("ui/panels/WinPanel.json", "\"components\"", "\"componentz\"");
    EXPECT_EQ(RunGame("--frames 5", assets.Binary()), 3);
    EXPECT_NE(Log().find("nightchase: ui/panels/WinPanel: object 'WinPanel': field 'componentz': unknown key"),
              std::string::npos)
        << Log();
}

TEST_F(BadDataWindow, APanelCatalogueNamingAMissingLayoutStopsTheStart) {
    AssetCopy assets;
    assets.Replace("UIPanelTypeJson.json", "ui/panels/WinPanel", "ui/panels/NoSuchPanel");
    EXPECT_EQ(RunGame("--frames 5", assets.Binary()), 3);
    EXPECT_NE(Log().find("its layout \"ui/panels/NoSuchPanel\" is not under the assets"), std::string::npos) << Log();
}

TEST_F(BadDataWindow, ABrokenSkinItemWarnsAndTheGamePlays) {
    AssetCopy assets;
    assets.Write("Skins/Cap.json", "[[[");
    // Status 0, unlike the layout tests: a skin item that cannot be parsed is left at a warning.
    EXPECT_EQ(RunGame("--frames 5", assets.Binary()), 0);
    EXPECT_NE(Log().find("nightchase: warning: Skins/Cap: not valid JSON"), std::string::npos) << Log();
}

TEST_F(BadDataWindow, ATimelineOnAFullDiskIsReported) {
    // /dev/full can be opened but refuses each write with "No space left on device", so the
    // failure comes from writing, not from opening.
    EXPECT_EQ(RunGame("--level 2 --seed 1 --autoplay --frames 120 --timeline /dev/full"), 3);
    EXPECT_NE(Log().find("nightchase: cannot write the timeline to /dev/full: No space left on device"),
              std::string::npos)
        << Log();
}

TEST_F(BadDataWindow, ALevelWithoutAWalkableSurfaceIsNotPlayed) {
    AssetCopy assets;
    // 1e30 is still valid JSON and a valid number, so the scene parses and the failure comes
    // later, when the walkable surface is built.
    assets.Replace("scenes/level2.json", "\"scale\": [1, 0.2, 20]", "\"scale\": [1e30, 0.2, 20]");
    EXPECT_EQ(RunGame("--level 2 --seed 1 --autoplay --frames 300", assets.Binary()), 3);
    EXPECT_NE(Log().find("nightchase: scenes/level2.json: the level cannot be played: object \"Level\" (level \"The Hall\"): the walkable "
                         "surface cannot be built"),
              std::string::npos)
        << Log();
}

TEST_F(BadDataWindow, TheLargestLevelNumberPlays) {
    // No larger value fits an int, so any step past the level number would overflow.
    EXPECT_EQ(RunGame("--seed 1 --autoplay --frames 300 --level " + std::to_string(INT_MAX)), 0) << Log();
}

}  // namespace
