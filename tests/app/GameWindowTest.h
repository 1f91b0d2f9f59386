#pragma once
// The game program run in a real window under Xvfb with the software renderer, with a profile
// folder of its own that goes when the test ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "ScreenshotChecks.h"
#include "XvfbSession.h"

// A part of a screenshot that must mostly look like a colour.
struct Place {
    const char* what;
    testsupport::PixelRect rect;
    engine::Color colour;
    float minShare;
};

class GameWindowTest : public ::testing::Test {
protected:
    explicit GameWindowTest(std::string folderStem) : folderStem_(std::move(folderStem)) {}

    void SetUp() override {
        if (!testsupport::XvfbSession::Available()) GTEST_SKIP() << "Xvfb is not installed";
        std::string error;
        xvfb_ = testsupport::XvfbSession::Start(error);
        ASSERT_TRUE(xvfb_) << error;
        folder_ = std::filesystem::temp_directory_path() / (folderStem_ + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    // The game with `arguments` and the test's profile; its exit status (-1 when it died).
    int RunGame(const std::string& arguments) {
        std::string command = "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " + std::string(NC_GAME_BINARY) +
                              " --profile " + (folder_ / "profile").string() + " " + arguments +
                              " > " + (folder_ / "log.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::unique_ptr<testsupport::XvfbSession> xvfb_;
    std::filesystem::path folder_;

private:
    std::string folderStem_;
};
