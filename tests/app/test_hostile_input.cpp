// The game program given hostile or broken input on its command line: a script with numbers
// that are no numbers, bytes that would garble the terminal, output files on a full disk, the
// largest level number. Each is refused with a line naming the file (and the line), or played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AssetCopy.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string errors;
};

class HostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("nc_hostile_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    // No display: a run that would open a window fails to, so only what is checked before
    // the window can pass.
    GameRun Run(const std::string& arguments, const std::string& binary = NC_GAME_BINARY) const {
        const fs::path errors = folder_ / "stderr.txt";
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + binary + " " + arguments +
                                    " > /dev/null 2> " + errors.string();
        const int status = std::system(command.c_str());
        GameRun run;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errors, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        run.errors = text.str();
        return run;
    }

    fs::path folder_;
};

TEST_F(HostileInput, AScriptWithNumbersThatAreNoNumbersIsABadCommandLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"at 1 press 10 10\nat nan quit\n", 2},
        {"at inf quit\n", 1},
        {"at 1e9999 quit\n", 1},
        {"at 1 press nan 10\n", 1},
        {"\n\nat 1 move 10 -inf\n", 3},
    };
    for (const Case& c : cases) {
        const std::string script = Write("script.txt", c.text);
        const GameRun run = Run("--input " + script);
        EXPECT_EQ(run.status, 2) << c.text << run.errors;
        EXPECT_NE(run.errors.find(script + ":" + std::to_string(c.line) + ": "), std::string::npos)
            << c.text << run.errors;
    }
}

TEST_F(HostileInput, TheBytesOfABadScriptLineAreEscapedInTheMessage) {
    const std::string script = Write("script.txt", "at 1 \x1b[2J\xff\n");
    const GameRun run = Run("--input " + script);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("unknown action \"\\x1b[2J\\xff\""), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << "no raw escape reaches the terminal";
}

TEST_F(HostileInput, ASoundLogOnAFullDiskIsReported) {
    const GameRun run = Run("--headless --level 2 --seed 1 --autoplay --frames 120 --sound-log /dev/full");
    EXPECT_EQ(run.status, 3) << run.errors;
    EXPECT_NE(run.errors.find("cannot write the sound log /dev/full: No space left on device"), std::string::npos)
        << run.errors;
}

TEST_F(HostileInput, TheLargestLevelNumberPlays) {
    const GameRun run = Run("--headless --seed 1 --autoplay --frames 600 --level " + std::to_string(INT_MAX));
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << run.errors;
}

// Broken data files: the run stops with status 3 and a line naming the file (and the object
// and field where they are known); a level nobody could move in is not played.
TEST_F(HostileInput, BadDataIsRefusedNamingTheFile) {
    struct Case {
        const char* file;
        const char* from;  // empty: the whole file becomes `to`
        const char* to;
        const char* arguments;
        const char* error;
    };
    const Case cases[] = {
        {"scenes/level30.json", "", "{}", "--level 30",
         "nightchase: scenes/level30.json (the scene of level 30) has no match controller"},
        {"scenes/level2.json", "\"scale\": [1, 0.2, 20]", "\"scale\": [1e30, 0.2, 20]", "--level 2",
         "nightchase: scenes/level2.json (the scene of level 2): object \"Level\" (level \"The Hall\"): the walkable "
         "surface cannot be built: a floor or obstacle box is placed or sized out of range"},
    };
    for (const Case& c : cases) {
        AssetCopy assets;
        if (*c.from)
            assets.Replace(c.file, c.from, c.to);
        else
            assets.Write(c.file, c.to);
        const GameRun run = Run(std::string("--headless --seed 1 --autoplay --frames 120 ") + c.arguments, assets.Binary());
        EXPECT_EQ(run.status, 3) << c.file << run.errors;
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << c.file << "\n" << run.errors;
        EXPECT_EQ(run.errors.find("result:"), std::string::npos) << "not played";
    }
}

}  // namespace
