// After a headless match with a profile, the profile holds a readable analytics file: one
// JSON object per line, the start-up reports among them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "XvfbSession.h"

namespace {

// Starts the real game binary through the shell on a temporary profile folder, then judges the
// analytics.jsonl it leaves there. Each test gets its folder from FreshProfile, runs the game to
// its end, parses the file with ReadJsonLines and counts the start-up reports with CountEvent. The
// run must finish before the file is read, and the folder is removed last.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a malformed line comes back as a discarded value, so the
        // failure can quote the line instead of throwing out of the test.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not a JSON line: " << line;
        EXPECT_TRUE(j.contains("time")) << line;
        lines.push_back(std::move(j));
    }
    return lines;
}

// A line lacking a field reads as "" there, so it cannot match a non-empty name; the two
// comparisons together add 0 or 1.
int CountEvent(const std::vector<nlohmann::json>& lines, const std::string& event, const std::string& label) {
    int n = 0;
    for (const auto& j : lines) n += j.value("event", "") == event && j.value("label", "") == label;
    return n;
}

// The process id keeps test processes running at the same time apart, and the removal clears what
// an earlier process with the same id may have left. The folder is not created here.
std::filesystem::path FreshProfile(const char* what) {
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / (std::string("nc-analytics-") + what + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile);
    return profile;
}

TEST(AnalyticsFile, AWindowedSessionLeavesOneJsonLinePerEvent) {
    if (!testsupport::XvfbSession::Available()) GTEST_SKIP() << "Xvfb is not installed";
    std::string error;
    auto xvfb = testsupport::XvfbSession::Start(error);
    ASSERT_TRUE(xvfb) << error;
    const std::filesystem::path profile = FreshProfile("window");
    // Software rendering and the dummy audio driver let the run do without a graphics card or a
    // sound device.
    const std::string command = "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " + std::string(NC_GAME_BINARY) +
                                " --level 1 --frames 30 --profile " + profile.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<nlohmann::json> lines = ReadJsonLines(profile / "analytics.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().value("channel", ""), "nightchase-desktop");
    EXPECT_EQ(CountEvent(lines, "IPU_Interstitial", "INIT0"), 1);
    std::filesystem::remove_all(profile);
}

TEST(AnalyticsFile, AHeadlessMatchLeavesOneJsonLinePerEvent) {
    const std::filesystem::path profile = FreshProfile("headless");
    const std::string command = std::string(NC_GAME_BINARY) + " --headless --level 1 --seed 3 --autoplay --profile " +
                                profile.string() + " > /dev/null 2>&1";
    // Both runs share one profile, which gives the counts of 1 below their meaning. A result of -1
    // means that the shell could not be run or waited for; the game's own exit status is not
    // judged here.
    for (int run = 0; run < 2; ++run) ASSERT_NE(std::system(command.c_str()), -1);

    const std::vector<nlohmann::json> lines = ReadJsonLines(profile / "analytics.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().contains("started")) << "the service is started before any event";
    // The daily reports go once a day, however many times the game starts.
    EXPECT_EQ(CountEvent(lines, "IPU_Interstitial", "INIT0"), 1);
    EXPECT_EQ(CountEvent(lines, "IPU_RewardVideo", "INIT0"), 1);
    std::filesystem::remove_all(profile);
}

}  // namespace
