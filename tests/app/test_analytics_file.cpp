// After a headless match with a profile, the profile holds a readable analytics file: one
// JSON object per line, the start-up reports among them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "XvfbSession.h"

namespace {

// Runs the game program as a child process and reads the files it leaves behind. A test takes an
// empty profile path, builds a shell command around it, waits for the game to exit and only then
// parses analytics.jsonl or the log, so the files are complete when read. The counting helpers
// work on the parsed lines. Tests that open a window need Xvfb and skip without it; the headless
// ones run anywhere. Profiles are removed at the end of a test, so one that stops at an assert
// leaves its files in the temporary folder.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // With exceptions switched off a bad line comes back as a discarded value, so the failure
        // can quote the line. An empty line counts as bad too.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not a JSON line: " << line;
        EXPECT_TRUE(j.contains("time")) << line;
        lines.push_back(std::move(j));
    }
    return lines;
}

int CountEvent(const std::vector<nlohmann::json>& lines, const std::string& event, const std::string& label) {
    int n = 0;
    // Each comparison adds 0 or 1. A line without one of the keys reads as "" and so does not
    // match a named event.
    for (const auto& j : lines) n += j.value("event", "") == event && j.value("label", "") == label;
    return n;
}

// The process id keeps test programs running side by side apart, and the label does the same for
// tests within one program. The folder is only cleared, not created: the game makes it.
std::filesystem::path FreshProfile(const char* what) {
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / (std::string("nc-analytics-") + what + "-" + std::to_string(::getpid()));
    // Lines left from an earlier run would be counted with the new ones.
    std::filesystem::remove_all(profile);
    return profile;
}

TEST(AnalyticsFile, AWindowedSessionLeavesOneJsonLinePerEvent) {
    if (!testsupport::XvfbSession::Available()) GTEST_SKIP() << "Xvfb is not installed";
    std::string error;
    // Held until the end of the test, so the display is there for as long as the game runs.
    auto xvfb = testsupport::XvfbSession::Start(error);
    ASSERT_TRUE(xvfb) << error;
    const std::filesystem::path profile = FreshProfile("window");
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
    // Both runs share one profile, which is what puts the once-a-day rule to the test. A lost
    // match exits with 1, so the check only asks that the command could be run at all.
    for (int run = 0; run < 2; ++run) ASSERT_NE(std::system(command.c_str()), -1);

    const std::vector<nlohmann::json> lines = ReadJsonLines(profile / "analytics.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().contains("started")) << "the service is started before any event";
    // The daily reports go once a day, however many times the game starts.
    EXPECT_EQ(CountEvent(lines, "IPU_Interstitial", "INIT0"), 1);
    EXPECT_EQ(CountEvent(lines, "IPU_RewardVideo", "INIT0"), 1);
    std::filesystem::remove_all(profile);
}

int CountLevelReport(const std::vector<nlohmann::json>& lines, const std::string& level, const std::string& report) {
    int n = 0;
    // The level is compared as text without padding: "4" here, while the Level_Defeat event
    // carries "004".
    for (const auto& j : lines) n += j.value("level", "") == level && j.value("report", "") == report;
    return n;
}

// The result of a headless match reaches the file as it does in the window: a defeat sends
// "Level_Defeat" with the level in three digits and the level-failed report, a win the
// level-finished report. Level 4 as a survivor: seed 4 loses, seed 1 wins.
TEST(AnalyticsFile, AHeadlessMatchReportsItsResult) {
    struct Case {
        int seed;
        int status;  // the game's exit status: 1 lost, 0 won
        int defeats, failed, finished;
    };
    // The fields follow the struct's order: seed 4 exits with 1 and leaves one defeat event, one
    // failed and no finished report; seed 1 exits with 0 and leaves only the finished report.
    for (const Case c : {Case{4, 1, 1, 1, 0}, Case{1, 0, 0, 0, 1}}) {
        SCOPED_TRACE(c.seed);
        const std::filesystem::path profile = FreshProfile(c.status ? "defeat" : "win");
        const std::string command = std::string(NC_GAME_BINARY) + " --headless --level 4 --side survivor --autoplay --seed " +
                                    std::to_string(c.seed) + " --profile " + profile.string() + " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        // WEXITSTATUS means something only for a process that exited by itself, so this has to
        // come first.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), c.status);
        const std::vector<nlohmann::json> lines = ReadJsonLines(profile / "analytics.jsonl");
        EXPECT_EQ(CountEvent(lines, "Level_Defeat", "004"), c.defeats);
        EXPECT_EQ(CountLevelReport(lines, "4", "failed"), c.failed);
        EXPECT_EQ(CountLevelReport(lines, "4", "finished"), c.finished);
        std::filesystem::remove_all(profile);
    }
}

// `--log FILE` holds the engine's lines although the window turns the log off at start: the
// store's and the screens' lines, a line per panel opened.
TEST(LogFile, TheWindowWritesEveryLineWhateverTheDeveloperSwitch) {
    if (!testsupport::XvfbSession::Available()) GTEST_SKIP() << "Xvfb is not installed";
    std::string error;
    auto xvfb = testsupport::XvfbSession::Start(error);
    ASSERT_TRUE(xvfb) << error;
    const std::filesystem::path profile = FreshProfile("log");
    // Beside the profile folder rather than in it, so it needs a removal of its own at the end.
    const std::filesystem::path log = profile.string() + ".log";
    const std::string command = "NIGHTCHASE_OFFLINE=1 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " + std::string(NC_GAME_BINARY) +
                                " --frames 40 --profile " + profile.string() + " --log " + log.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Compares whole lines: extra text before or after the message would fail.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "panel: open PlayUI"), lines.end()) << "the menu's play tab, after the switch went off";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "purchases: 5 products"), lines.end()) << "a services' line";
    // Once, for the first picture (bench/scripts/start_up.py times start-up by it).
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("window: first frame on screen "); }),
              1);
    std::filesystem::remove_all(profile);
    std::filesystem::remove(log);
}

TEST(LogFile, AFileThatCannotBeWrittenStopsTheStartWithItsName) {
    // popen reads standard output alone; 2>&1 brings the error message into the same pipe.
    const std::string command = std::string(NC_GAME_BINARY) + " --headless --frames 1 --log /nonexistent-dir/x.log 2>&1";
    std::FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    // Waits for the game to exit and gives its status. The output has been read to its end by
    // then, so the game cannot be stuck on a full pipe.
    const int status = ::pclose(out);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_NE(text.find("/nonexistent-dir/x.log"), std::string::npos) << text;
}

}  // namespace
