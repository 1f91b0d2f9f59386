#pragma once
// The game program in a real window: a private Xvfb display, a scratch folder with the
// player's profile, and a way to run `nightchase` with arguments (its output goes to the
// folder's log.txt).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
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
    explicit GameWindowFixture(std::string folderStem) : stem_(std::move(folderStem)) {}

    void SetUp() override {
        if (!testsupport::XvfbSession::Available()) GTEST_SKIP() << "Xvfb is not installed";
        std::string error;
        xvfb_ = testsupport::XvfbSession::Start(error);
        ASSERT_TRUE(xvfb_) << error;
        folder_ = std::filesystem::temp_directory_path() / (stem_ + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // The game's exit status; -1 when it did not exit by itself. With `limitSeconds`, a game
    // still running after that long is stopped (status 124).
    int RunGame(const std::string& arguments, int limitSeconds = 0) {
        const std::string limit = limitSeconds > 0 ? "timeout -k 5 " + std::to_string(limitSeconds) + " " : "";
        const std::string command = "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " + limit + std::string(NC_GAME_BINARY) +
                                    " --profile " + Path("profile") + " " + arguments + " >> " + Path("log.txt") +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::unique_ptr<testsupport::XvfbSession> xvfb_;
    std::filesystem::path folder_;

private:
    std::string stem_;
};
