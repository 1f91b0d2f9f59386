#pragma once
// The game program in a real window: a private Xvfb display, a scratch folder with the
// player's profile, and a way to run `nightchase` with arguments (its output goes to the
// folder's log.txt).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ScreenshotChecks.h"
#include "XvfbSession.h"

// A part of a screenshot that must mostly look like a colour.
struct Place {
    const char* what;
    testsupport::PixelRect rect;
    engine::Color colour;
    float minShare;
};

class GameWindowFixture : public ::testing::Test {
protected:
    explicit GameWindowFixture(std::string folderStem, int screenWidth = 1280, int screenHeight = 720)
        : stem_(std::move(folderStem)), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    void SetUp() override {
        if (!testsupport::XvfbSession::Available()) GTEST_SKIP() << "Xvfb is not installed";
        std::string error;
        xvfb_ = testsupport::XvfbSession::Start(error, screenWidth_, screenHeight_);
        ASSERT_TRUE(xvfb_) << error;
        // The test's own folder: one kept after a failure must not hand its profile or log on.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');  // a parameterised test's "Name/2"
        folder_ = std::filesystem::temp_directory_path() / (stem_ + std::to_string(::getpid()) + "_" + test);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // A failed test keeps its pictures and files for a look.
        if (HasFailure()) {
            std::printf("the test's files are kept in %s\n", folder_.c_str());
            return;
        }
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // The game's exit status; -1 when it did not exit by itself. With `limitSeconds`, a game
    // still running after that long is stopped (status 124).
    int RunGame(const std::string& arguments, int limitSeconds = 0) { return RunGame(arguments, NC_GAME_BINARY, limitSeconds); }
    // The same with another copy of the game (tests/app/AssetCopy.h).
    int RunGame(const std::string& arguments, const std::string& binary, int limitSeconds = 0) {
        const std::string limit = limitSeconds > 0 ? "timeout -k 5 " + std::to_string(limitSeconds) + " " : "";
        const std::string command = "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " + limit + binary +
                                    " --profile " + Path("profile") + " " + arguments + " >> " + Path("log.txt") +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::unique_ptr<testsupport::XvfbSession> xvfb_;
    std::filesystem::path folder_;

private:
    std::string stem_;
    int screenWidth_, screenHeight_;
};
